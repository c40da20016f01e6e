// One finding of a rule run. A rule set's problem writers fill it; the check
// module reads it and turns it into a report error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pl/api.h"
#include "pl/descriptor.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

enum ProblemType : int32_t {
    PT_ERROR = 1 // the only type the rule sets create; isOk counts it
};

enum ProblemInfoType : int32_t {
    PIT_RULE = 0,          // a rule check reported, or an exception ended a check
    PIT_MISSING = 1,       // mandatory field missing
    PIT_TYPE = 2,          // value not of its field type
    PIT_LENGTH = 3,        // value too long
    PIT_VALUE_SPACE = 4    // value not in its value list or range
};

// Every text is an owned copy; a getter returns NULL for a text never set.
class PL_API PlausiProblem {
public:
    PlausiProblem(ProblemType type, Long weight);
    ~PlausiProblem();
    PlausiProblem(const PlausiProblem&) = delete;
    PlausiProblem& operator=(const PlausiProblem&) = delete;

    ProblemType getType() const { return type_; }
    Long getWeight() const { return weight_; }
    const char* getId() const { return text(id_); }
    const char* getShortDescription() const { return text(shortDescription_); }
    const char* getLongDescription() const { return text(longDescription_); }
    const char* getCorrectionInfo() const { return text(correctionInfo_); }
    const char* getReferenceTopic() const { return text(referenceTopic_); }
    FieldDescriptor* getReferenceField() const { return referenceField_; }
    // The indices ended by -1, or NULL.
    const Long* getReferenceFieldIndices() const;
    const char* getException() const { return text(exception_); }
    bool isExceptionOccured() const { return exception_.has_value(); }
    ProblemInfoType getInfoType() const { return infoType_; }
    FieldType getFieldType() const { return fieldType_; }
    const char* getFieldDisplayName() const { return text(fieldDisplayName_); }
    const char* getFieldMask() const { return text(fieldMask_); }
    Long getFieldLength() const { return fieldLength_; }
    const char* getFieldValueSpace() const { return text(fieldValueSpace_); }

    // The index must be below the count.
    Long getNumOfAccessedFields() const { return static_cast<Long>(accessedFields_.size()); }
    FieldDescriptor* getAccessedField(Long index) const { return accessedFields_[index]; }
    Long getNumOfPlausiSections() const { return static_cast<Long>(sectionNames_.size()); }
    const char* getPlausiSection(Long index) const { return sectionNames_[index].c_str(); }

    // Text setters keep a copy; NULL leaves the text as it was.
    void setId(const char* text);
    void setShortDescription(const char* text);
    void setLongDescription(const char* text);
    void setCorrectionInfo(const char* text);
    void setReferenceTopic(const char* text);
    void setException(const char* text);
    void setFieldDisplayName(const char* text);
    void setFieldMask(const char* text);
    void setFieldValueSpace(const char* text);

    void setReferenceField(FieldDescriptor* field) { referenceField_ = field; }
    // n long indices follow n; n below 1 clears the list.
    void setReferenceFieldIndices(Long n, ...);
    void setInfoType(ProblemInfoType infoType) { infoType_ = infoType; }
    void setFieldType(FieldType fieldType) { fieldType_ = fieldType; }
    void setFieldLength(Long length) { fieldLength_ = length; }

    // NULL is ignored.
    void addAccessedField(FieldDescriptor* field);
    // NULL appends "Unbekannter Plausi-Abschnitt".
    void addPlausiSection(const char* name);

private:
    using Text = std::optional<std::string>;
    static const char* text(const Text& t) { return t ? t->c_str() : nullptr; }
    static void assign(Text& t, const char* value);

    ProblemType type_;
    Long weight_;
    Text id_;
    Text shortDescription_;
    Text longDescription_;
    Text correctionInfo_;
    Text referenceTopic_;
    FieldDescriptor* referenceField_ = nullptr;
    std::vector<Long> referenceFieldIndices_; // empty, or the indices followed by -1
    std::vector<FieldDescriptor*> accessedFields_;
    std::vector<std::string> sectionNames_;
    Text exception_;
    ProblemInfoType infoType_ = PIT_RULE;
    FieldType fieldType_ = FT_TEXT;
    Text fieldDisplayName_;
    Text fieldMask_;
    Long fieldLength_ = 0;
    Text fieldValueSpace_;
};

} // namespace rulecore
} // namespace pl
