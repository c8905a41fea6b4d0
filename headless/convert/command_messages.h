// How the command-line modes speak: on standard error, in Russian, each message naming the file it
// is about.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace palvix {

// "palvix: TEXT" on standard error.
void PrintError(const std::string& text);

// A file's name as the messages show it.
std::string Shown(const std::filesystem::path& path);

// "palvix: FILE: what went wrong". An input/output error also gives the window's own text, so a
// damaged file reads the same as in the window.
void ReportFailure(const std::filesystem::path& file, const std::exception& error);

} // namespace palvix
