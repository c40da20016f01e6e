/*
 * Plausi holds the registries of one rule set: the root topic and material topics, the
 * classifications, the mappings and the field-check procedures. All of them are found by
 * Util::getHashCode of a name, so two names with the same hash share one slot. Each perform entry
 * builds a RuntimeContext for a single run from the caller's PlausiContext. Setters take ownership
 * of what they receive and delete the previous entry, unless the same pointer is passed again.
 */
#include "pl/plausi.h"

#include <algorithm>
#include <memory>

#include "pl/descriptor.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/range.h"
#include "pl/topic.h"
#include "pl/util.h"

namespace pl {
inline namespace rulecore {

namespace {

// The topic goes before its type descriptor, so the topic's destructor never
// sees a deleted descriptor.
void destroyTopic(Topic* topic) {
    // A null topic is allowed; it lets empty slots be passed straight in.
    if (!topic) return;
    TypeDescriptor* type = topic->getTypeDescriptor();
    delete topic;
    delete type;
}

} // namespace

Plausi::Plausi() = default;

Plausi::~Plausi() {
    // Material topics are destroyed before the root topic. Classifications are deleted only
    // through classifications_, because byCode_ and byValue_ merely refer to them.
    for (auto& entry : materials_) destroyTopic(entry.second);
    destroyTopic(rootTopic_);
    for (Classification* classification : classifications_) delete classification;
    delete mapping_;
    for (auto& entry : materialMappings_) delete entry.second;
}

// A null entry counts as missing. The fallback is makeClassificationByCode, and after that the
// member missingClassification_, which the caller must not delete.
Value* Plausi::getClassificationByCode(const char* key) {
    auto it = byCode_.find(Util::getHashCode(key));
    if (it != byCode_.end() && it->second) return it->second;
    if (Classification* made = makeClassificationByCode(key)) return made;
    return &missingClassification_;
}

Value* Plausi::getClassificationByValue(const char* key) {
    auto it = byValue_.find(Util::getHashCode(key));
    if (it != byValue_.end() && it->second) return it->second;
    if (Classification* made = makeClassificationByValue(key)) return made;
    return &missingClassification_;
}

// This version makes nothing, so unknown keys resolve to missingClassification_.
Classification* Plausi::makeClassificationByCode(const char*) { return nullptr; }

Classification* Plausi::makeClassificationByValue(const char*) { return nullptr; }

void Plausi::perform(PlausiContext* context) {
    RuntimeContext run(context, this);
    performRules(&run, context->getFlow());
}

Value* Plausi::performFunction(const char* name, PlausiContext* context) {
    RuntimeContext run(context, this);
    // A null result from evaluateFunction is passed on as null; otherwise the caller owns the
    // returned copy.
    Value* result = evaluateFunction(&run, name);
    // The result belongs to a section of this run and dies with it.
    return result ? result->copy() : nullptr;
}

void Plausi::performFieldCheck(const char* path, PlausiContext* context) {
    RuntimeContext run(context, this);
    // A rule set without a root topic reports the path as an unknown field.
    if (!rootTopic_) throw PlausiException(EXCEPTION_UNKNOWN_FIELD, path);
    Field* field = rootTopic_->getField(&run, path);
    // A field without a type descriptor looks up the procedure under the hash of the empty path.
    std::string typePath = field->getTypeDescriptor() ? field->getTypeDescriptor()->getHierarchy() : "";
    auto it = fieldCheckProcs_.find(Util::getHashCode(typePath.c_str()));
    // A missing or null procedure throws EXCEPTION_UNKNOWN_PROCEDURE, naming the type path.
    if (it == fieldCheckProcs_.end() || !it->second) {
        throw PlausiException(EXCEPTION_UNKNOWN_PROCEDURE, typePath.c_str());
    }
    it->second(&run, field);
}

MaterialDescriptor* Plausi::getMaterial(const char* name) {
    auto it = materials_.find(Util::getHashCode(name));
    return it == materials_.end() ? nullptr : it->second;
}

void Plausi::setFieldCheckProc(const char* typePath, FieldCheckProc proc) {
    fieldCheckProcs_[Util::getHashCode(typePath)] = proc;
}

void Plausi::registerClassification(Classification* classification, const char* codeKey,
                                    const char* valueKey) {
    if (!classification) return;
    // A classification registered under several keys is kept only once in the owning list. When a
    // key is rebound to another classification, only the lookup changes; the earlier
    // classification stays owned.
    if (std::find(classifications_.begin(), classifications_.end(), classification) ==
        classifications_.end()) {
        classifications_.push_back(classification);
    }
    byCode_[Util::getHashCode(codeKey)] = classification;
    // The value key is optional; the code key is always hashed.
    if (valueKey) byValue_[Util::getHashCode(valueKey)] = classification;
}

void Plausi::setMapping(Mapping* mapping) {
    // Passing the current mapping again keeps it alive. Passing null deletes the current mapping
    // and clears the slot.
    if (mapping_ != mapping) delete mapping_;
    mapping_ = mapping;
}

void Plausi::setRootTopic(Topic* root) {
    if (rootTopic_ != root) destroyTopic(rootTopic_);
    rootTopic_ = root;
}

void Plausi::setMappingForMaterial(const char* name, Mapping* mapping) {
    // For a new name, operator[] creates a null slot, and deleting null does nothing.
    Mapping*& slot = materialMappings_[Util::getHashCode(name)];
    if (slot != mapping) delete slot;
    slot = mapping;
}

Mapping* Plausi::getMappingForMaterial(const char* name) const {
    auto it = materialMappings_.find(Util::getHashCode(name));
    return it == materialMappings_.end() ? nullptr : it->second;
}

void Plausi::setMaterial(const char* name, Topic* material) {
    Topic*& slot = materials_[Util::getHashCode(name)];
    if (slot != material) destroyTopic(slot);
    slot = material;
}

} // namespace rulecore
} // namespace pl
