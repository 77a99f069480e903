#pragma once
// Runs a test in another current directory (the program keeps kestro.ini
// there) and goes back when it ends.
#include <filesystem>

class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::filesystem::path& dir)
        : m_saved(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(m_saved); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::filesystem::path m_saved;
};
