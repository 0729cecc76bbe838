#pragma once
// A file's bytes, whole, or nothing when it cannot be read.

#include <optional>
#include <string>

std::optional<std::string> ReadFileBytes(const std::string& file);
