#pragma once

#include <optional>
#include <string_view>

namespace sonavela {

// The port in a port file's text: decimal, white space around it allowed, greater than 0.
std::optional<int> parsePort(std::string_view text);

// The port recorded by a running instance, if the port file holds a valid one.
std::optional<int> readPort();

void writePortFile(int port);
void removePortFile();

}  // namespace sonavela
