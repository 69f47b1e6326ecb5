/*
 * Declares the owner of a test's folder and two helpers that move whole files as bytes; copying is
 * barred so that two objects cannot claim one folder.
 */
#pragma once

#include <filesystem>
#include <string>

// A fresh folder for one test, removed afterwards.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    const std::string& Path() const { return path; }
    // Only joins the strings; nothing is created on disk.
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
