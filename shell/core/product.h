/*
 * Holds the product's name and version as compile-time constants.
 */
#pragma once

namespace sonavela {

inline constexpr const char* kProductName = "Sonavela";
inline constexpr const char* kProductVersion = "1.0";

}  // namespace sonavela
