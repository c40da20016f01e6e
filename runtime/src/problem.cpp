#include "pl/problem.h"

#include <cstdarg>

namespace pl {

PlausiProblem::PlausiProblem(ProblemType type, Long weight) : type_(type), weight_(weight) {}

PlausiProblem::~PlausiProblem() = default;

void PlausiProblem::assign(Text& t, const char* value) {
    if (value) t = value;
}

const Long* PlausiProblem::getReferenceFieldIndices() const {
    return referenceFieldIndices_.empty() ? nullptr : referenceFieldIndices_.data();
}

void PlausiProblem::setId(const char* text) { assign(id_, text); }
void PlausiProblem::setShortDescription(const char* text) { assign(shortDescription_, text); }
void PlausiProblem::setLongDescription(const char* text) { assign(longDescription_, text); }
void PlausiProblem::setCorrectionInfo(const char* text) { assign(correctionInfo_, text); }
void PlausiProblem::setReferenceTopic(const char* text) { assign(referenceTopic_, text); }
void PlausiProblem::setException(const char* text) { assign(exception_, text); }
void PlausiProblem::setFieldDisplayName(const char* text) { assign(fieldDisplayName_, text); }
void PlausiProblem::setFieldMask(const char* text) { assign(fieldMask_, text); }
void PlausiProblem::setFieldValueSpace(const char* text) { assign(fieldValueSpace_, text); }

void PlausiProblem::setReferenceFieldIndices(Long n, ...) {
    referenceFieldIndices_.clear();
    if (n < 1) return;
    va_list args;
    va_start(args, n);
    for (Long i = 0; i < n; ++i) referenceFieldIndices_.push_back(va_arg(args, Long));
    va_end(args);
    referenceFieldIndices_.push_back(-1);
}

void PlausiProblem::addAccessedField(FieldDescriptor* field) {
    if (field) accessedFields_.push_back(field);
}

void PlausiProblem::addPlausiSection(const char* name) {
    sectionNames_.emplace_back(name ? name : "Unbekannter Plausi-Abschnitt");
}

} // namespace pl
