/*
 * Builds text by streaming each argument where its verb stands. The recursion prints the format up
 * to the first verb, writes one argument and goes on with the rest of both; once no argument is
 * left, the plain overload copies what remains. Arguments are not read as format, so a "%" inside
 * one is printed as it is.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace sonavela {

namespace detail {
inline void formatInto(std::ostringstream& out, std::string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') ++i;
    out << format[i];
  }
}

// Arguments without a verb are dropped, and a verb without an argument stays as text: "%v of %v"
// with 3 gives "3 of %v".
template <class First, class... Rest>
void formatInto(std::ostringstream& out, std::string_view format, const First& first, const Rest&... rest) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out << format[i];
      continue;
    }
    const char verb = format[i + 1];
    if (verb == '%') {
      out << '%';
      ++i;
    } else if (verb == 'v' || verb == 's' || verb == 'd') {
      out << first;
      formatInto(out, format.substr(i + 2), rest...);
      return;
    } else {
      // Only the "%" goes out here; the next turn handles the character after it.
      out << '%';
    }
  }
}
}  // namespace detail

// printf-like formatting where %v, %s and %d each print the next argument in its default form.
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
  std::ostringstream out;
  detail::formatInto(out, format, args...);
  return out.str();
}

}  // namespace sonavela
