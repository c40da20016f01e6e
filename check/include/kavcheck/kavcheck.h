// Public interface of the check module kavcheck.
//
// A caller fills a KavrelReport with what to check and where to log, hands it
// to performPlausi (a whole XML data file) or performFieldCheck (one field of a
// message type), and reads back the errors, the return code and the check key.
// All texts are ISO-8859-1, one byte per character, except the two file
// names: the log file and the data source are the bytes that open the files
// (on Linux UTF-8 by convention, taken as they are). Where the check writes a
// name into a text of its own (the log), it converts it to ISO-8859-1: a
// character ISO-8859-1 cannot show becomes "?", a byte that is no UTF-8 is
// taken as ISO-8859-1. A caller that writes the data source into ISO-8859-1
// texts of its own converts it alike (as kavrun does).
// Every text given to a setter is copied; the report owns its texts and its
// errors, an error owns its texts. Neither entry point throws.
#pragma once

#if defined(_WIN32)
#define KAVCHECK_API __declspec(dllexport)
#else
#define KAVCHECK_API __attribute__((visibility("default")))
#endif

// One reported error.
class KAVCHECK_API KavrelError {
public:
    explicit KavrelError(int number);
    ~KavrelError();
    // Copies are deep: each object owns its own texts.
    KavrelError(const KavrelError& other);
    KavrelError& operator=(const KavrelError& other);

    int getNumber() const;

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

    void setWeight(int weight);
    int getWeight() const;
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
    static constexpr int MAX_ERRORS = 1024;

    KavrelReport();
    ~KavrelReport();
    // Copies are deep: texts and errors are duplicated.
    KavrelReport(const KavrelReport& other);
    KavrelReport& operator=(const KavrelReport& other);

    void setLogFile(const char* logFile);
    const char* getLogFile() const;
    void setLogLevel(int logLevel);
    int getLogLevel() const;
    void setDataSource(const char* dataSource);
    const char* getDataSource() const;
    void setPlausiName(const char* plausiName);
    const char* getPlausiName() const;
    void setPlausiVersion(const char* plausiVersion);
    const char* getPlausiVersion() const;
    void setCheckKey(const char* checkKey);
    const char* getCheckKey() const;
    void setField(const char* field);
    const char* getField() const;
    void setValue(const char* value);
    const char* getValue() const;

    // Takes ownership of the error. Once MAX_ERRORS are held the error is
    // destroyed instead of stored; the return code still counts it.
    void noteError(KavrelError* error);
    void noteParameterError(const char* text);
    void noteXmlError(const char* text);
    void notePlausiLoadError(const char* text);
    void noteException(const char* text);

    int getNumOfErrors() const;
    int getNumOfErrors(int level) const;
    // 0 <= index < getNumOfErrors().
    KavrelError* getError(int index) const;

    int getReturnCode() const;
    bool isOk() const;
    bool isPriorVersion() const;

    void sortErrorsByFieldName();
    void sortErrorsByLevelAndFieldName();

private:
    void noteFixedError(const char* id, const char* referenceStructure, const char* text);
    void updateReturnCode(int level);
    void copyFrom(const KavrelReport& other);
    void clear();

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

// Checks the XML data file named by the report's data source.
KAVCHECK_API void performPlausi(KavrelReport* report);
// Checks one field (report's field, value and plausi name).
KAVCHECK_API void performFieldCheck(KavrelReport* report);
