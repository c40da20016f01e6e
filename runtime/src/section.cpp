#include "pl/section.h"

#include "pl/value.h"

namespace pl {

PlausiSection::PlausiSection(const char* name, PlausiSection* parent, bool isCheckProc)
    : name_(name ? name : ""), parent_(parent), isCheckProc_(isCheckProc) {}

PlausiSection::~PlausiSection() {
    for (PlausiObject* object : objects_) delete object;
}

bool PlausiSection::isCalledFromCheckProc() const {
    for (const PlausiSection* s = parent_; s; s = s->parent_) {
        if (s->isCheckProc_) return true;
    }
    return false;
}

void PlausiSection::addLocalObject(PlausiObject* object) {
    if (object) objects_.push_back(object);
}

void PlausiSection::noteFieldAccess(FieldDescriptor* field) {
    PlausiSection* s = this;
    while (s->parent_ && (s->parent_->isCheckProc_ || s->parent_->isCalledFromCheckProc())) {
        s = s->parent_;
    }
    s->accessedFields_.push_back(field);
}

} // namespace pl
