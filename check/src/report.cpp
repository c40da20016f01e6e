// KavrelReport and KavrelError: the caller-owned result of one check.
#include "kavcheck/kavcheck.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Makes a heap copy of a NUL-terminated text, released with delete[]. A null text gives null, so
// every text field may hold null.
char* copyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    // A failing new throws before replaceText touches the slot, so the old text is kept.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// performPlausi's check key until a clean check replaces it: no copy, so
// that setting it cannot fail. Never freed; only the key slot holds it.
char failedCheckKey[] = "1";

// The new copy is made before the old one is freed, so a caller may pass the
// object's own text back in.
void replaceText(char*& slot, const char* text)
{
    char* copy = copyText(text);
    // The shared failed-check key is not heap memory, so it is only dropped from the slot.
    if (slot != failedCheckKey)
        delete[] slot;
    slot = copy;
}

bool startsWith(const char* text, const char* prefix)
{
    // A null text never matches, and a text shorter than the prefix differs at its NUL.
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// An error whose field name is null is ordered by number alone; if only b lacks a field name, a
// never comes before it. Example: a ("B", 3) against b ("A", 7) gives strcmp > 0, so false.
bool isBefore(const KavrelError* a, const KavrelError* b)
{
    if (a->getFieldName() == nullptr)
        return a->getNumber() < b->getNumber();
    if (b->getFieldName() == nullptr)
        return false;
    int order = std::strcmp(a->getFieldName(), b->getFieldName());
    if (order != 0)
        return order < 0;
    return a->getNumber() < b->getNumber();
}

// The lower level comes first; equal levels fall back to isBefore. Example: against a level-2
// error, a level-1 error comes before.
bool isBeforeByLevel(const KavrelError* a, const KavrelError* b)
{
    if (a->getLevel() != b->getLevel())
        return a->getLevel() < b->getLevel();
    return isBefore(a, b);
}

// Swaps every adjacent pair where the later entry comes "before" and steps
// back, so the table ends in descending order of the comparison.
void exchangeSort(KavrelError** table, int count, bool (*before)(const KavrelError*, const KavrelError*))
{
    // Stepping i back by two before the ++ makes the next comparison the pair one place earlier,
    // so a moved entry keeps moving toward the front. Example: numbers 1, 2 without field names
    // swap to 2, 1.
    for (int i = 0; i < count - 1; ++i) {
        if (before(table[i], table[i + 1])) {
            KavrelError* swap = table[i];
            table[i] = table[i + 1];
            table[i + 1] = swap;
            // At i == 0 there is nothing earlier, so the loop goes on with the pair at 1.
            if (i > 0)
                i -= 2;
        }
    }
}

} // namespace

// ---------------------------------------------------------------- KavrelError

KavrelError::KavrelError(int number)
    : number(number), id(nullptr), fieldName(nullptr), fieldDisplayName(nullptr),
      referenceStructure(nullptr), weight(-1), level(-1), code(nullptr), critical(false),
      textShort(nullptr)
{
}

// The error owns each of its texts.
KavrelError::~KavrelError()
{
    delete[] id;
    delete[] fieldName;
    delete[] fieldDisplayName;
    delete[] referenceStructure;
    delete[] code;
    delete[] textShort;
}

// Deep copy: the copy owns its own texts, so either error may be destroyed first.
KavrelError::KavrelError(const KavrelError& other)
    : number(other.number), id(copyText(other.id)), fieldName(copyText(other.fieldName)),
      fieldDisplayName(copyText(other.fieldDisplayName)),
      referenceStructure(copyText(other.referenceStructure)), weight(other.weight),
      level(other.level), code(copyText(other.code)), critical(other.critical),
      textShort(copyText(other.textShort))
{
}

// Each text goes through replaceText, which frees the old copy after making the new one.
KavrelError& KavrelError::operator=(const KavrelError& other)
{
    if (this != &other) {
        number = other.number;
        replaceText(id, other.id);
        replaceText(fieldName, other.fieldName);
        replaceText(fieldDisplayName, other.fieldDisplayName);
        replaceText(referenceStructure, other.referenceStructure);
        weight = other.weight;
        level = other.level;
        replaceText(code, other.code);
        critical = other.critical;
        replaceText(textShort, other.textShort);
    }
    return *this;
}

int KavrelError::getNumber() const { return number; }
void KavrelError::setId(const char* text) { replaceText(id, text); }
const char* KavrelError::getId() const { return id; }
void KavrelError::setFieldName(const char* text) { replaceText(fieldName, text); }
const char* KavrelError::getFieldName() const { return fieldName; }
void KavrelError::setFieldDisplayName(const char* text) { replaceText(fieldDisplayName, text); }
const char* KavrelError::getFieldDisplayName() const { return fieldDisplayName; }
void KavrelError::setReferenceStructure(const char* text) { replaceText(referenceStructure, text); }
const char* KavrelError::getReferenceStructure() const { return referenceStructure; }
void KavrelError::setCode(const char* text) { replaceText(code, text); }
const char* KavrelError::getCode() const { return code; }
void KavrelError::setTextShort(const char* text) { replaceText(textShort, text); }
const char* KavrelError::getTextShort() const { return textShort; }
void KavrelError::setWeight(int value) { weight = value; }
int KavrelError::getWeight() const { return weight; }
void KavrelError::setLevel(int value) { level = value; }
int KavrelError::getLevel() const { return level; }
void KavrelError::setCritical(bool value) { critical = value; }
bool KavrelError::isCritical() const { return critical; }

// --------------------------------------------------------------- KavrelReport

// The constant's one definition, for callers that bind it to a reference.
const int KavrelReport::MAX_ERRORS;

// The table holds MAX_ERRORS slots, value-initialised to null. The first numOfErrors of them are
// in use and owned by the report.
KavrelReport::KavrelReport()
    : logFile(nullptr), logLevel(0), dataSource(nullptr), plausiName(nullptr),
      plausiVersion(nullptr), checkKey(nullptr), field(nullptr), value(nullptr),
      errors(new KavrelError*[MAX_ERRORS]()), numOfErrors(0), returnCode(0)
{
}

// clear frees the texts and the errors in use; the slot table itself is freed after.
KavrelReport::~KavrelReport()
{
    clear();
    delete[] errors;
}

// The fields start empty, so copyFrom's replaceText calls have nothing stale to free.
KavrelReport::KavrelReport(const KavrelReport& other)
    : logFile(nullptr), logLevel(0), dataSource(nullptr), plausiName(nullptr),
      plausiVersion(nullptr), checkKey(nullptr), field(nullptr), value(nullptr),
      errors(new KavrelError*[MAX_ERRORS]()), numOfErrors(0), returnCode(0)
{
    copyFrom(other);
}

KavrelReport& KavrelReport::operator=(const KavrelReport& other)
{
    if (this != &other) {
        // copyFrom writes errors from slot 0 on without freeing what is there, so the table must
        // be emptied first.
        clear();
        copyFrom(other);
    }
    return *this;
}

// Resets what one check produces: errors, return code, version and key. The plausi name is kept
// only when the caller says it was given.
void KavrelReport::startCheck(bool plausiNameIsGiven)
{
    clearErrors();
    replaceText(plausiVersion, nullptr);
    replaceText(checkKey, nullptr);
    if (!plausiNameIsGiven)
        replaceText(plausiName, nullptr);
}

// Frees an owned key, then points the slot at the static text, which later replaceText calls never
// free. A report copied through copyFrom gets its own heap copy of it.
void KavrelReport::setFailedCheckKey()
{
    replaceText(checkKey, nullptr);
    checkKey = failedCheckKey;
}

// Frees each error in use and nulls its slot, so every slot is null again.
void KavrelReport::clearErrors()
{
    for (int i = 0; i < numOfErrors; ++i) {
        delete errors[i];
        errors[i] = nullptr;
    }
    numOfErrors = 0;
    returnCode = 0;
}

void KavrelReport::clear()
{
    clearErrors();
    replaceText(logFile, nullptr);
    replaceText(dataSource, nullptr);
    replaceText(plausiName, nullptr);
    replaceText(plausiVersion, nullptr);
    replaceText(checkKey, nullptr);
    replaceText(field, nullptr);
    replaceText(value, nullptr);
}

// Expects an empty target, fresh or cleared.
void KavrelReport::copyFrom(const KavrelReport& other)
{
    replaceText(logFile, other.logFile);
    logLevel = other.logLevel;
    replaceText(dataSource, other.dataSource);
    replaceText(plausiName, other.plausiName);
    replaceText(plausiVersion, other.plausiVersion);
    replaceText(checkKey, other.checkKey);
    replaceText(field, other.field);
    replaceText(value, other.value);
    // Each error is copied through KavrelError's copy constructor, so the two reports share none.
    for (int i = 0; i < other.numOfErrors; ++i)
        errors[i] = new KavrelError(*other.errors[i]);
    numOfErrors = other.numOfErrors;
    returnCode = other.returnCode;
}

void KavrelReport::setLogFile(const char* text) { replaceText(logFile, text); }
const char* KavrelReport::getLogFile() const { return logFile; }
void KavrelReport::setLogLevel(int level) { logLevel = level; }
int KavrelReport::getLogLevel() const { return logLevel; }
void KavrelReport::setDataSource(const char* text) { replaceText(dataSource, text); }
const char* KavrelReport::getDataSource() const { return dataSource; }
void KavrelReport::setPlausiName(const char* text) { replaceText(plausiName, text); }
const char* KavrelReport::getPlausiName() const { return plausiName; }
void KavrelReport::setPlausiVersion(const char* text) { replaceText(plausiVersion, text); }
const char* KavrelReport::getPlausiVersion() const { return plausiVersion; }
void KavrelReport::setCheckKey(const char* text) { replaceText(checkKey, text); }
const char* KavrelReport::getCheckKey() const { return checkKey; }
void KavrelReport::setField(const char* text) { replaceText(field, text); }
const char* KavrelReport::getField() const { return field; }
void KavrelReport::setValue(const char* text) { replaceText(value, text); }
const char* KavrelReport::getValue() const { return value; }

// Keeps the lowest nonzero level seen; 0 means nothing has been noted. Example: from 0, levels 2,
// 1, 3 give 2, then 1, then 1 again. Once -1 is set, only a level below -1 replaces it.
void KavrelReport::updateReturnCode(int level)
{
    if (returnCode == 0 || level < returnCode)
        returnCode = level;
}

void KavrelReport::noteError(KavrelError* error)
{
    // A null error changes neither the table nor the return code.
    if (error == nullptr)
        return;
    // A full table drops the error but still lets it decide the return code,
    // so an internal failure after the 1024th error is not reported as 1 or 2.
    updateReturnCode(error->getLevel());
    if (numOfErrors >= MAX_ERRORS) {
        // The report takes ownership of every error passed in, so one it cannot keep is deleted
        // here.
        delete error;
        return;
    }
    errors[numOfErrors++] = error;
}

// Builds a critical level-1 error, numbered by the slot it takes. A full table keeps nothing and,
// unlike noteError, leaves the return code alone; the callers here set it themselves.
void KavrelReport::noteFixedError(const char* id, const char* referenceStructure, const char* text)
{
    if (numOfErrors >= MAX_ERRORS)
        return;
    // unique_ptr frees the error if a setter's copy throws, before the table is touched.
    std::unique_ptr<KavrelError> error(new KavrelError(numOfErrors));
    error->setId(id);
    error->setReferenceStructure(referenceStructure);
    error->setLevel(1);
    error->setCritical(true);
    error->setTextShort(text);
    errors[numOfErrors++] = error.release();
}

void KavrelReport::noteParameterError(const char* text)
{
    noteFixedError("Parameterfehler", nullptr, text);
    // Set after the note, whatever the earlier return code was.
    returnCode = -1;
}

void KavrelReport::noteXmlError(const char* text)
{
    noteFixedError("XML-Fehler", "XML-Validierung", text);
    // An XML error gives 1 even over an earlier 2, but does not replace -1.
    if (returnCode >= 0)
        returnCode = 1;
}

void KavrelReport::notePlausiLoadError(const char* text)
{
    noteFixedError("Plausi-Ermittlungsfehler", nullptr, text);
    returnCode = -1;
}

// The return code comes first: it stands where memory runs out for the text.
void KavrelReport::noteException(const char* text)
{
    returnCode = -1;
    noteFixedError("Ausnahmefehler", nullptr, text);
}

int KavrelReport::getNumOfErrors() const { return numOfErrors; }

// Counts the errors in use with exactly that level; 0 when none has it.
int KavrelReport::getNumOfErrors(int level) const
{
    int count = 0;
    for (int i = 0; i < numOfErrors; ++i)
        if (errors[i]->getLevel() == level)
            ++count;
    return count;
}

KavrelError* KavrelReport::getError(int index) const
{
    // An out-of-range index, and any index on an empty report, gives null rather than an unused
    // slot.
    if (index < 0 || index >= numOfErrors)
        return nullptr;
    return errors[index];
}

int KavrelReport::getReturnCode() const { return returnCode; }
bool KavrelReport::isOk() const { return returnCode == 0; }

// True when the version starts with "05" or the plausi name starts with "LONA"; null texts do not
// match.
bool KavrelReport::isPriorVersion() const
{
    if (plausiVersion != nullptr && std::strlen(plausiVersion) >= 2 && startsWith(plausiVersion, "05"))
        return true;
    return plausiName != nullptr && std::strlen(plausiName) >= 4 && startsWith(plausiName, "LONA");
}

// Reorders the table in place, so the indices getError takes now follow the new order.
void KavrelReport::sortErrorsByFieldName()
{
    exchangeSort(errors, numOfErrors, isBefore);
}

// As above, by level first, then by field name and number.
void KavrelReport::sortErrorsByLevelAndFieldName()
{
    exchangeSort(errors, numOfErrors, isBeforeByLevel);
}
