// Public interface of the check module kavcheck.
//
// A caller fills a KavrelReport with what to check and where to log, hands it
// to performPlausi (a whole XML data file) or performFieldCheck (one field of a
// message type), and reads back the errors, the return code and the check key.
// The header compiles as C++11 and later.
//
// Texts. All texts are ISO-8859-1, one byte per character, except the two file
// names: the log file and the data source are the bytes that open the files
// (on Linux UTF-8 by convention, taken as they are). Where the check writes a
// name into a text of its own (the log), it converts it to ISO-8859-1: a
// character ISO-8859-1 cannot show becomes "?", a byte that is no UTF-8 is
// taken as ISO-8859-1. A caller that writes the data source into ISO-8859-1
// texts of its own converts it alike (as kavrun does).
//
// Ownership and lifetime. Every text given to a setter is copied; the report
// owns its texts and its errors, an error owns its texts. A pointer a getter
// returns (a text, or an error from getError) belongs to the object and stays
// valid until that value is set again, the object is assigned to or
// destroyed, or - for what a check writes - the next check on the report
// begins. The caller never frees one.
//
// One check, one outcome. Each check starts from empty results: no errors,
// return code 0, no check key, no plausi version and, for performPlausi, no
// plausi name. What the caller set for the check stays: data source, log
// file, log level, field, value and, for performFieldCheck, the plausi name.
// So one report may check one file after another.
//
// Return codes (getReturnCode, and kavrun's exit code):
//    0  no error
//    1  XML or structure errors (level 1), perhaps rule errors too
//    2  rule errors only (level 2)
//   -1  a parameter error (no or no readable data file, a log file that is
//       the data file, no message type, no field, a field the rule set does
//       not define, an index that names none: see setField), a rule library
//       that cannot be loaded or gives no version, a message type or version
//       for which the rule library has no rule set (the type and version in
//       the file's unh_2, or the plausi name given to performFieldCheck with
//       the library's version), an internal error, or an error without a
//       level
// A report holds at most MAX_ERRORS errors; a check counts the rest into the
// return code.
//
// The log. A check with a log level above 0 writes its log to the report's log
// file, which it opens anew and empties first: a report used for several
// checks keeps only the last check's log, and two reports that name the same
// log file and check at the same time (on two threads) overwrite each other's.
// Without a log file the log goes to standard output, into std::cout's buffer:
// it reads there as in a log file, whatever the caller set on std::cout
// (number base, locale, fill, width, precision), and those settings stay as
// they were. A std::cout that the caller has set to fail (badbit or failbit)
// when the check starts gets no log. Each entry of the log (the "START: "
// line, each line that begins with one of the seven-character prefixes
// together with any lines that belong to it, the "STOP : " line) goes into the
// buffer whole, under a lock of the library's: the logs of checks on several
// threads run into one another there entry by entry, every entry whole,
// whatever buffer std::cout has (a string stream's, or a file's after
// std::ios::sync_with_stdio(false)); a "START: " can follow another check's
// entry on its line. The caller's buffer runs inside that lock, so it must not
// wait for anything that a thread checking with its log on standard output has
// to do first (give back a lock it holds around its check, show what the buffer
// hands it), nor run such a check itself: either waits for ever. A child forked
// while another thread writes a log to standard output can find that lock taken
// and wait for ever once it checks with its log there. What the caller writes
// to std::cout meanwhile takes no part in that lock and is the caller's to
// order: with a buffer that is not made for writers on several threads, the
// caller writes to std::cout only while no check logs there. A log file that
// does not open is no error: the check runs without a log. A log file that is
// a FIFO or a character device is opened without waiting, so a FIFO that no
// one reads is a log file that does not open; a folder, a socket or a block
// device is not opened at all; a regular file is opened as a plain open opens
// it (a lease on it, a file server's delegation, is waited for). A log file
// that is the same file as the data source (by device and inode once it
// exists, else by path with every link followed) is never opened, by either
// entry point at any log level: the check ends with -1 and the parameter error
// "Log-Datei <name> ist dieselbe Datei wie die Datendatei.", and the data file
// stays as it was.
//
// Threads. A report takes no locks: one thread at a time uses it, and nothing
// reads it while a check runs on it. Checks may run at once on several
// threads, each on its own report (and its own log file); they share only the
// rule library, loaded once, and the XML parser's process-wide set-up.
//
// A check may also run while the process ends: from an atexit handler or the
// destructor of a static or thread-local object, made before or after the
// first check. It gives the result it gives at any other time.
//
// Neither entry point throws, also where memory runs out. The check then
// ends with -1 and an error with the id "Ausnahmefehler"; or, where memory
// runs out inside a rule, reports that rule's problem, as any failure inside
// a rule does, and that problem may come without its message (no code, no
// text, level -1), which makes the return code -1 without an
// "Ausnahmefehler"; or, where it could do without what failed, gives the
// result it gives otherwise. Where memory stays exhausted, the check may end
// with -1 and no error at all. Where memory runs out while the XML parser
// starts (in the first performPlausi of the process to get as far as the
// parser), the "Ausnahmefehler" reads "Der XML-Parser konnte nicht gestartet
// werden.", and so does every other performPlausi of the process that gets that
// far: the parser does not start again, also not for the caller's own use of
// Xerces-C in that process, whose next XMLPlatformUtils::Initialize() or parse
// can crash. What the check had allocated is not always all given back.
#pragma once

#ifndef __cplusplus
#error "kavcheck.h is a C++ header: its classes and functions are called from C++ only"
#endif

#if defined(_WIN32)
#define KAVCHECK_API __declspec(dllexport)
#define KAVCHECK_LOCAL
#else
#define KAVCHECK_API __attribute__((visibility("default")))
// Private members stay inside the library: no caller can call them, so the
// library's soname promises nothing about them.
#define KAVCHECK_LOCAL __attribute__((visibility("hidden")))
#endif

class KavrelReport;
// Checks the XML data file named by the report's data source. A null report
// is ignored.
KAVCHECK_API void performPlausi(KavrelReport* report);
// Checks one field (report's field, value and plausi name). A null report is
// ignored.
KAVCHECK_API void performFieldCheck(KavrelReport* report);

// One reported error.
class KAVCHECK_API KavrelError {
public:
    explicit KavrelError(int number);
    ~KavrelError();
    // Copies are deep: each object owns its own texts.
    KavrelError(const KavrelError& other);
    KavrelError& operator=(const KavrelError& other);

    // The error's position when it was noted (0-based).
    int getNumber() const;

    // Each text may be null: an error the check notes without a rule (a
    // parameter, XML, load or internal error) carries its id and text only,
    // an XML error the reference structure "XML-Validierung" too.
    void setId(const char* id);
    const char* getId() const;
    void setFieldName(const char* fieldName);
    const char* getFieldName() const;
    void setFieldDisplayName(const char* fieldDisplayName);
    const char* getFieldDisplayName() const;
    void setReferenceStructure(const char* referenceStructure);
    const char* getReferenceStructure() const;
    void setCode(const char* code);
    const char* getCode() const;
    void setTextShort(const char* textShort);
    const char* getTextShort() const;

    // -1: none.
    void setWeight(int weight);
    int getWeight() const;
    // 1 (XML, structure, parameter and internal errors), 2 (rule errors),
    // the level a message of a prior format version names, or -1: none.
    void setLevel(int level);
    int getLevel() const;
    void setCritical(bool critical);
    bool isCritical() const;

private:
    int number;
    char* id;
    char* fieldName;
    char* fieldDisplayName;
    char* referenceStructure;
    int weight;
    int level;
    char* code;
    bool critical;
    char* textShort;
};

// The input and outcome of one check.
class KAVCHECK_API KavrelReport {
public:
    // Defined in the library as well, so it may be used by reference (as in
    // std::min) from C++11 on.
    static const int MAX_ERRORS = 1024;

    KavrelReport();
    ~KavrelReport();
    // Copies are deep: texts and errors are duplicated.
    KavrelReport(const KavrelReport& other);
    KavrelReport& operator=(const KavrelReport& other);

    // What the caller sets; each getter returns null until its text is set.
    // No log file: the log goes to standard output (see "The log" above).
    // Log level 0 (the default) to 6 (debug); 0 and below log nothing and
    // leave the log file alone.
    void setLogFile(const char* logFile);
    const char* getLogFile() const;
    void setLogLevel(int logLevel);
    int getLogLevel() const;
    // The data file of performPlausi: a regular file. Anything else (a
    // folder, a FIFO, a device) is judged before it is opened and never
    // opened: a data file that cannot be opened.
    void setDataSource(const char* dataSource);
    const char* getDataSource() const;
    // The message type, such as "ABRZ": given for performFieldCheck, found in
    // the file by performPlausi (null when it finds none).
    void setPlausiName(const char* plausiName);
    const char* getPlausiName() const;
    // The field of performFieldCheck, as "/abrz_file/abrz/rel[2]/rel_1", and
    // its value (null: the field is checked as empty). An index counts from
    // 1; 0, a negative index, an empty one or none names the first
    // occurrence. Any index up to 2147483648 (2^31, the most occurrences the
    // data model counts) is checked as that occurrence, however often the
    // message type lets the element repeat (rel[99999] included); a larger
    // index, or one that is no whole number (such as "x" or "1.5"), names no
    // field.
    void setField(const char* field);
    const char* getField() const;
    void setValue(const char* value);
    const char* getValue() const;

    // What a check finds. The rule-set version, as "22_2_01": null when the
    // check did not get as far as the rule library.
    void setPlausiVersion(const char* plausiVersion);
    const char* getPlausiVersion() const;
    // After performPlausi: the 30-character check key of a file without
    // level-1 and level-2 errors; "1" for every other outcome, return code -1
    // included. Null before any check and after performFieldCheck.
    void setCheckKey(const char* checkKey);
    const char* getCheckKey() const;

    // Takes ownership of the error. Once MAX_ERRORS are held the error is
    // destroyed instead of stored; the return code still counts it.
    void noteError(KavrelError* error);
    void noteParameterError(const char* text);
    void noteXmlError(const char* text);
    void notePlausiLoadError(const char* text);
    void noteException(const char* text);

    int getNumOfErrors() const;
    int getNumOfErrors(int level) const;
    // In the order noted; null for an index outside 0 <= index < getNumOfErrors().
    KavrelError* getError(int index) const;

    // See "Return codes" above; isOk: the return code is 0.
    int getReturnCode() const;
    bool isOk() const;
    // True for a message of a prior format version: the plausi version
    // begins with "05", or the plausi name with "LONA" (a missing text
    // matches neither). A check reads such a message by the prior format's
    // rules: XML attributes are allowed, an error takes the level its rule's
    // message names (not always 2), field errors carry the prior format's
    // codes (a type error ALL15, a length error ALL17, a value outside its
    // value space ALL07, an unknown country code ALL27), and the fields of
    // the interchange segments (unb, unz, unh, unt) are stored under the
    // prior format's paths.
    bool isPriorVersion() const;

    // Reorder the errors, in descending order. sortErrorsByFieldName: by
    // field name from the greatest in byte order (strcmp: "c", "b", "a"),
    // errors of the same field name by number from the highest;
    // sortErrorsByLevelAndFieldName: by level from the highest (2, 1, -1),
    // within a level as sortErrorsByFieldName. An error without a field name
    // moves behind every later-noted error (higher number) it meets; an error
    // with a field name never moves behind one without. A check never sorts:
    // the errors stay in the order noted unless the caller sorts them.
    void sortErrorsByFieldName();
    void sortErrorsByLevelAndFieldName();

private:
    // A check clears the results of the one before. performPlausi's key is
    // "1" from its start, set without allocating, until a clean check
    // replaces it: memory that has run out does not leave it null.
    friend void performPlausi(KavrelReport* report);
    friend void performFieldCheck(KavrelReport* report);
    KAVCHECK_LOCAL void startCheck(bool plausiNameIsGiven);
    KAVCHECK_LOCAL void setFailedCheckKey();
    KAVCHECK_LOCAL void noteFixedError(const char* id, const char* referenceStructure, const char* text);
    KAVCHECK_LOCAL void updateReturnCode(int level);
    KAVCHECK_LOCAL void copyFrom(const KavrelReport& other);
    KAVCHECK_LOCAL void clearErrors();
    KAVCHECK_LOCAL void clear();

    char* logFile;
    int logLevel;
    char* dataSource;
    char* plausiName;
    char* plausiVersion;
    char* checkKey;
    char* field;
    char* value;
    KavrelError** errors;
    int numOfErrors;
    int returnCode;
};
