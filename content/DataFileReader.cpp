/*
 * Loads JSON and hands out its fields only after checking them, turning each failure into an Error
 * worded as file, entry path and fault. The typed getters other than Flag look the key up through
 * Field, then check the kind or range and leave through Fail, which does not return. Field and
 * List return references into the caller's json, so that must outlive them.
 */
#include "content/DataFileReader.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

json DataFileReader::Parse(const std::string& path) const {
    std::ifstream in(path);
    if (!in) {
        throw Error(file_ + ": cannot be read");
    }
    try {
        return json::parse(in);
    } catch (const json::exception& e) {  // also a number beyond a double ("1e999")
        throw Error(file_ + ": not valid JSON (" + e.what() + ")");
    }
}

void DataFileReader::Fail(const std::string& entry, const std::string& what) const {
    throw Error(file_ + ": " + entry + ": " + what);
}

const json& DataFileReader::Field(const json& object, const std::string& entry,
                                  const char* key) const {
    if (!object.is_object()) {
        Fail(entry, "expected an object");
    }
    auto it = object.find(key);
    if (it == object.end()) {
        Fail(entry + "." + key, "is missing");
    }
    return *it;
}

double DataFileReader::Number(const json& object, const std::string& entry, const char* key,
                              double min, double max) const {
    const json& value = Field(object, entry, key);
    if (!value.is_number()) {
        Fail(entry + "." + key, "expected a number");
    }
    double v = value.get<double>();
    // Both bounds are allowed values: with 0 to 1, 1 passes and 1.01 is refused.
    if (v < min || v > max) {
        std::ostringstream range;
        range << "must be between " << min << " and " << max << ", got " << v;
        Fail(entry + "." + key, range.str());
    }
    return v;
}

int DataFileReader::Integer(const json& object, const std::string& entry, const char* key, int min,
                            int max) const {
    const json& value = Field(object, entry, key);
    // 3 passes but 3.0 is refused, since the parser stores it as a floating-point number.
    if (!value.is_number_integer()) {
        Fail(entry + "." + key, "expected a whole number");
    }
    // Number checks the range as a double before the cast, so 5000000000 is refused by `max` and
    // cannot overflow the int.
    return static_cast<int>(Number(object, entry, key, min, max));
}

std::string DataFileReader::Text(const json& object, const std::string& entry,
                                 const char* key) const {
    const json& value = Field(object, entry, key);
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(entry + "." + key, "expected a non-empty text");
    }
    return value.get<std::string>();
}

bool DataFileReader::Flag(const json& object, const std::string& entry, const char* key,
                          bool fallback) const {
    // `contains` is false for anything but an object, so a value that is not one gives the
    // fallback too, while an explicit null is present and fails below.
    if (!object.contains(key)) {
        return fallback;
    }
    const json& value = object.at(key);
    if (!value.is_boolean()) {
        Fail(entry + "." + key, "expected true or false");
    }
    return value.get<bool>();
}

const json& DataFileReader::List(const json& object, const std::string& entry,
                                 const char* key) const {
    const json& value = Field(object, entry, key);
    if (!value.is_array() || value.empty()) {
        Fail(entry + "." + key, "expected a non-empty list");
    }
    return value;
}

std::string DataFileReader::Entry(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}
