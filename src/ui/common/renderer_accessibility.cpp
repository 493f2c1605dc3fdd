/*
 * Decides whether the page engine is to keep accessibility trees and passes the decision on
 * through an environment variable. The process's own signs are looked at first and the session bus
 * only after them, so the variable changes only when the flag is missing and some sign of
 * assistive technology is found.
 */
#include "ui/common/renderer_accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

namespace spravka {
namespace {

constexpr char kFlag[] = "--force-renderer-accessibility";

// One property of the accessibility bus's status; false when the bus does
// not answer at once. The bus is asked only when it runs: asking would
// otherwise start it.
bool BusStatus(QDBusConnection& bus, const char* property) {
  QDBusMessage get =
      QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property);
  // Blocks for at most 500 ms per property; a timeout, an error reply or an empty one reads as
  // false.
  const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
}

}  // namespace

bool AssistiveTechnologyActive() {
  if (QAccessible::isActive() || qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
  // With no address given, the D-Bus library may try to launch a bus itself, so the search ends
  // here.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  if (!bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value()) return false;
  return BusStatus(bus, "ScreenReaderEnabled") || BusStatus(bus, "IsEnabled");
}

void ForceRendererAccessibilityWhenAssisted() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Flags are compared as whole words, and before the bus is asked, so a flag already set costs no
  // waiting.
  if (flags.split(' ').contains(kFlag) || !AssistiveTechnologyActive()) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? QByteArray(kFlag) : flags + ' ' + kFlag);
}

}  // namespace spravka
