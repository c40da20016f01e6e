// One entered rule section (a flow, a check, a field check, a rule function).
//
// Rule code never frees what it creates: every value, range and iterator made
// through the run context belongs to the section that was innermost at the
// time and dies with it. A section also records which fields were read, so a
// problem can name them.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "pl/api.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class FieldDescriptor;
class PlausiObject;

class PL_API PlausiSection {
public:
    PlausiSection(const char* name, PlausiSection* parent, bool isCheckProc);
    // Deletes the owned objects in the order they were added.
    ~PlausiSection();
    PlausiSection(const PlausiSection&) = delete;
    PlausiSection& operator=(const PlausiSection&) = delete;

    const char* getName() const { return name_.c_str(); }
    PlausiSection* getParent() const { return parent_; }
    bool isCheckProc() const { return isCheckProc_; }
    // True when a parent, grandparent and so on (not this section) is a
    // check-procedure section.
    bool isCalledFromCheckProc() const;

    // Deletes the owned objects, as the destructor does, and forgets the
    // accessed fields; then the section starts over under a new name and
    // parent. The run context keeps left sections for reuse this way, so
    // that entering a section costs no allocation once the lists have grown.
    void reuse(const char* name, PlausiSection* parent, bool isCheckProc);
    void release();

    // The section owns the object from now on.
    void addLocalObject(PlausiObject* object);
    // The objects owned so far, and the deletion of those added after the
    // first `count` (in the order they were added): for rule code that makes
    // values it needs for a moment only, pass after pass of a loop.
    std::size_t getNumOfLocalObjects() const { return objects_.size(); }
    void releaseLocalObjectsFrom(std::size_t count);
    // Records the read in the outermost check-procedure section on the way to
    // the root, or here when there is none: a problem written by a check
    // then names the fields its helper functions read. Each field is kept
    // once, at its first read: a check that compares every element of one
    // segment with every element of another reads each field many times.
    void noteFieldAccess(FieldDescriptor* field);

    // The index must be below the count.
    Long getNumOfAccessedFields() const { return static_cast<Long>(accessedFields_.size()); }
    FieldDescriptor* getAccessedField(Long index) const { return accessedFields_[index]; }

private:
    // The outermost check-procedure section from the root down to this one,
    // this one included; NULL when there is none. Kept from the parent, so
    // that a field read finds where to note itself without walking the stack.
    PlausiSection* outermostCheckProc() const { return outermostCheckProc_; }
    void setParent(PlausiSection* parent, bool isCheckProc);

    std::string name_;
    PlausiSection* parent_;
    bool isCheckProc_;
    PlausiSection* outermostCheckProc_ = nullptr;
    std::vector<PlausiObject*> objects_;
    std::vector<FieldDescriptor*> accessedFields_; // in the order of first read
    // The same fields for the look-up, once the list is too long to scan.
    std::unordered_set<FieldDescriptor*> accessedSet_;
};

} // namespace rulecore
} // namespace pl
