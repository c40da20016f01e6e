#include "pl/section.h"

#include <algorithm>

#include "pl/value.h"

namespace pl {
inline namespace rulecore {

PlausiSection::PlausiSection(const char* name, PlausiSection* parent, bool isCheckProc)
    : name_(name ? name : ""), parent_(parent), isCheckProc_(isCheckProc) {
    setParent(parent, isCheckProc);
}

void PlausiSection::setParent(PlausiSection* parent, bool isCheckProc) {
    parent_ = parent;
    isCheckProc_ = isCheckProc;
    outermostCheckProc_ = parent ? parent->outermostCheckProc_ : nullptr;
    if (!outermostCheckProc_ && isCheckProc) outermostCheckProc_ = this;
}

PlausiSection::~PlausiSection() { release(); }

void PlausiSection::release() {
    // Deleting an object never adds one to the section, so the loop sees
    // the list as it was.
    for (PlausiObject* object : objects_) delete object;
    objects_.clear();
    accessedFields_.clear();
    // A reused section starts with no table; one that grew large once keeps
    // no memory for it.
    if (!accessedSet_.empty()) std::unordered_set<FieldDescriptor*>().swap(accessedSet_);
}

void PlausiSection::reuse(const char* name, PlausiSection* parent, bool isCheckProc) {
    release();
    name_.assign(name ? name : "");
    setParent(parent, isCheckProc);
}

bool PlausiSection::isCalledFromCheckProc() const {
    return parent_ && parent_->outermostCheckProc_;
}

void PlausiSection::addLocalObject(PlausiObject* object) {
    if (object) objects_.push_back(object);
}

void PlausiSection::releaseLocalObjectsFrom(std::size_t count) {
    if (count >= objects_.size()) return;
    for (std::size_t i = count; i < objects_.size(); ++i) delete objects_[i];
    objects_.resize(count);
}

// Walking up while the parent is a check procedure or is called from one
// ends at the outermost check procedure, or stays here when there is none.
void PlausiSection::noteFieldAccess(FieldDescriptor* field) {
    PlausiSection* s = outermostCheckProc_ ? outermostCheckProc_ : this;
    std::vector<FieldDescriptor*>& list = s->accessedFields_;
    std::unordered_set<FieldDescriptor*>& set = s->accessedSet_;
    // Most checks read a handful of fields: a scan is cheaper than a table.
    constexpr std::size_t kScanned = 16;
    if (list.size() < kScanned) {
        if (std::find(list.begin(), list.end(), field) != list.end()) return;
    } else {
        if (set.empty()) set.insert(list.begin(), list.end());
        if (set.count(field) != 0) return;
    }
    list.push_back(field);
    if (list.size() > kScanned) set.insert(field);
}

} // namespace rulecore
} // namespace pl
