/*
 * Rebuilds a mailto link from its address and a short list of kept fields. The scheme is taken off
 * in any case of letters and put back in lower case, so a link given without it gains one. Kept
 * fields are copied undecoded and in their order.
 */
#include "core/page/mail_link.h"

#include <array>

namespace spravka {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool KeptField(std::string_view name) {
  constexpr std::array<std::string_view, 4> kKept{"subject", "body", "cc", "bcc"};
  for (std::string_view kept : kKept) {
    if (SameNoCase(name, kept)) return true;
  }
  return false;
}

}  // namespace

std::string SafeMailto(std::string_view link) {
  constexpr std::string_view kScheme = "mailto:";
  if (link.size() >= kScheme.size() && SameNoCase(link.substr(0, kScheme.size()), kScheme)) {
    link.remove_prefix(kScheme.size());
  }
  const std::size_t query = link.find('?');
  std::string out(kScheme);
  out.append(link.substr(0, query));
  if (query == std::string_view::npos) return out;

  std::string_view fields = link.substr(query + 1);
  // The fragment is cut before the split, or it would travel on as the tail of the last field.
  const std::size_t fragment = fields.find('#');
  if (fragment != std::string_view::npos) fields = fields.substr(0, fragment);
  // It becomes '&' only once a field is written, so "?attach=f&cc=x" still comes out as "?cc=x".
  char separator = '?';
  while (!fields.empty()) {
    const std::size_t amp = fields.find('&');
    const std::string_view field = fields.substr(0, amp);
    fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
    // Without '=' the whole field is the name. Names are compared undecoded, so one written with
    // percent codes is dropped.
    const std::string_view name = field.substr(0, field.find('='));
    if (name.empty() || !KeptField(name)) continue;
    out.push_back(separator);
    out.append(field);
    separator = '&';
  }
  return out;
}

}  // namespace spravka
