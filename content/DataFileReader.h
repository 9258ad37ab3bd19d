#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// Reads one authored JSON file and checks its fields one at a time. Every refusal throws an Error
// that names the file, the entry path ("packs[0].levels[1].time") and what is wrong, so a data
// author can find the fault without a debugger.
class DataFileReader {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // `file` is the name the errors start with.
    explicit DataFileReader(std::string file) : file_(std::move(file)) {}

    nlohmann::json Parse(const std::string& path) const;

    [[noreturn]] void Fail(const std::string& entry, const std::string& what) const;

    // The field `key` of `object`, which must be an object that has it.
    const nlohmann::json& Field(const nlohmann::json& object, const std::string& entry,
                                const char* key) const;
    double Number(const nlohmann::json& object, const std::string& entry, const char* key,
                  double min, double max) const;
    int Integer(const nlohmann::json& object, const std::string& entry, const char* key, int min,
                int max) const;
    std::string Text(const nlohmann::json& object, const std::string& entry, const char* key) const;
    // An optional true or false; `fallback` when the field is absent.
    bool Flag(const nlohmann::json& object, const std::string& entry, const char* key,
              bool fallback) const;
    const nlohmann::json& List(const nlohmann::json& object, const std::string& entry,
                               const char* key) const;

    // "list[index]", the entry path of one element of a list.
    static std::string Entry(const std::string& list, size_t index);

private:
    std::string file_;
};
