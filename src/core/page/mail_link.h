#pragma once

#include <string>
#include <string_view>

namespace spravka {

// The form of a mailto link that is handed to the desktop's mail program:
// the address and only the subject, body, cc and bcc fields, as written.
// Anything else a page puts into the link (attach=, a file to send, or a
// header the mail program would obey) is dropped.
//   "mailto:a@b.ru?subject=Hi&attach=/etc/passwd&Body=x" -> "mailto:a@b.ru?subject=Hi&Body=x"
std::string SafeMailto(std::string_view link);

}  // namespace spravka
