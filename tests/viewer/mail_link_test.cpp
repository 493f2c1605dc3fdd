/*
 * Runs SafeMailto over a table of links and compares each result with the exact link to be handed
 * on. The address stays, and of the fields after the question mark only subject, body, cc and bcc
 * do.
 */
#include <gtest/gtest.h>

#include "core/page/mail_link.h"

namespace spravka {
namespace {

struct MailCase {
  const char* link;
  const char* handed;
};

TEST(SafeMailto, KeepsTheAddressAndTheMessageFieldsOnly) {
  // In the fifth row attach drops out between two kept fields, which one ampersand then joins;
  // Body keeps its capital.
  const MailCase cases[] = {
      {"mailto:a@b.ru", "mailto:a@b.ru"},
      {"MAILTO:a@b.ru", "mailto:a@b.ru"},
      {"mailto:a@b.ru?subject=Hi", "mailto:a@b.ru?subject=Hi"},
      {"mailto:a@b.ru?attach=/etc/passwd", "mailto:a@b.ru"},
      {"mailto:a@b.ru?subject=Hi&attach=/etc/passwd&Body=x", "mailto:a@b.ru?subject=Hi&Body=x"},
      {"mailto:a@b.ru?attachment=%2Fetc%2Fpasswd&cc=c@d.ru&bcc=e@f.ru", "mailto:a@b.ru?cc=c@d.ru&bcc=e@f.ru"},
      {"mailto:a@b.ru?to=x@y.ru&from=z@y.ru&subject=", "mailto:a@b.ru?subject="},
      {"mailto:a@b.ru?&&=x&body=%D0%BF", "mailto:a@b.ru?body=%D0%BF"},
      {"mailto:a@b.ru?subject=a#attach=/etc/passwd", "mailto:a@b.ru?subject=a"},
      {"mailto:?body=x", "mailto:?body=x"},
      {"", "mailto:"},
  };
  for (const MailCase& c : cases) EXPECT_EQ(SafeMailto(c.link), c.handed) << c.link;
}

}  // namespace
}  // namespace spravka
