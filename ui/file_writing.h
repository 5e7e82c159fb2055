#pragma once
// Writing a file the user chose: it replaces the old one only once every byte
// got there. A pipe or device that takes nothing for a few seconds fails the
// write; the window repaints while it waits.

#include <QString>
#include <string>

bool WriteChosenFile(const QString& path, const std::string& bytes);
