/*
 * Holds a rule exception's type and its own copy of the message: construction and assignment
 * duplicate the text, the destructor frees it with delete[], and a null message becomes a fixed
 * notice.
 */
#include "pl/exception.h"

#include "owned_text.h"

namespace pl {
inline namespace rulecore {

namespace {

using detail::duplicate;

const char* const kNoDetails = "Keine weiteren Angaben.";

} // namespace

PlausiException::PlausiException(int type, const char* message)
    : type(static_cast<ExceptionType>(type)), message(duplicate(message ? message : kNoDetails)) {}

PlausiException::PlausiException(const PlausiException& other)
    : type(other.type), message(duplicate(other.message)) {}

PlausiException& PlausiException::operator=(const PlausiException& other) {
    if (this != &other) {
        // The copy is made first, so the old text is still in place should duplicate throw.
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

} // namespace rulecore
} // namespace pl
