/*
 * PlausiProblem describes one problem found by a check. It holds the type and weight, texts set
 * one by one, reference field indices, the accessed field descriptors and the names of the
 * sections involved.
 */
#include "pl/problem.h"

#include <cstdarg>

namespace pl {
inline namespace rulecore {

PlausiProblem::PlausiProblem(ProblemType type, Long weight) : type_(type), weight_(weight) {}

PlausiProblem::~PlausiProblem() = default;

void PlausiProblem::assign(Text& t, const char* value) {
    // A null text leaves the earlier value unchanged.
    if (value) t = value;
}

const Long* PlausiProblem::getReferenceFieldIndices() const {
    return indexListOrNull(referenceFieldIndices_);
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

// Reads n indices from the variadic arguments through readIndexList and replaces any earlier list.
void PlausiProblem::setReferenceFieldIndices(Long n, ...) {
    va_list args;
    va_start(args, n);
    referenceFieldIndices_ = readIndexList(n, args);
    va_end(args);
}

void PlausiProblem::addAccessedField(FieldDescriptor* field) {
    // Null descriptors are skipped.
    if (field) accessedFields_.push_back(field);
}

void PlausiProblem::addPlausiSection(const char* name) {
    // A null name is stored as a fixed placeholder, so every section entry has a name.
    sectionNames_.emplace_back(name ? name : "Unbekannter Plausi-Abschnitt");
}

} // namespace rulecore
} // namespace pl
