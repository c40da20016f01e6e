#include "pl/exception.h"

#include <cstring>

namespace pl {

namespace {

const char* const kNoDetails = "Keine weiteren Angaben.";

char* duplicate(const char* text) {
    size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

PlausiException::PlausiException(int type, const char* message)
    : type(static_cast<ExceptionType>(type)), message(duplicate(message ? message : kNoDetails)) {}

PlausiException::PlausiException(const PlausiException& other)
    : type(other.type), message(duplicate(other.message)) {}

PlausiException& PlausiException::operator=(const PlausiException& other) {
    if (this != &other) {
        char* replacement = duplicate(other.message);
        delete[] message;
        message = replacement;
        type = other.type;
    }
    return *this;
}

PlausiException::~PlausiException() {
    delete[] message;
}

} // namespace pl
