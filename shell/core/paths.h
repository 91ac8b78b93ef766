#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sonavela {

// Removes doubled separators and "." parts and resolves ".." parts lexically.
// Both '/' and the given separator are accepted on input; the result uses `separator`.
std::string cleanPath(std::string_view path, char separator);

// Joins path parts with the separator and cleans the result.
std::string joinPath(std::string_view base, std::string_view child, char separator);

bool isAbsolutePath(std::string_view path, char separator);

// Whether two paths name the same file: both made absolute against `currentDir`, cleaned and
// compared after `foldCase`.
bool samePathIn(std::string_view a, std::string_view b, std::string_view currentDir, char separator,
                const std::function<std::string(std::string_view)>& foldCase);

// samePathIn with this process's current folder, separator and case folding.
bool samePath(std::string_view a, std::string_view b);

}  // namespace sonavela
