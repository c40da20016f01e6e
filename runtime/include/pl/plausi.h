// The abstract rule set. Each message type's generated subclass supplies its
// name, versions, function dispatcher and flow dispatcher; the base holds the
// field-check procedures, the value lists, the mapping and the field tree, and
// runs the three entry points of the check module.
#pragma once

#include <map>
#include <vector>

#include "pl/api.h"
#include "pl/context.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

class Classification;
class Field;
class Mapping;
class MaterialDescriptor;
class Topic;

// A field's check procedure: true (as BoolValue) when it wrote a problem.
typedef Value* (*FieldCheckProc)(RuntimeContext* context, Field* field);

class PL_API Plausi : public ClassificationRessource {
public:
    Plausi();
    // Deletes materials, the root topic with the whole field tree, every
    // registered classification and the mappings.
    ~Plausi() override;
    Plausi(const Plausi&) = delete;
    Plausi& operator=(const Plausi&) = delete;

    // The registered classification, or the one makeClassificationByCode
    // (ByValue) registers for the key, or the rule set's own invalid value
    // (never NULL).
    Value* getClassificationByCode(const char* key) override;
    Value* getClassificationByValue(const char* key) override;

    // Message type, "_", version, as "ABRZ_22_2_01".
    virtual const char* getRuleSetName() = 0;
    virtual Real getRuntimeVersion() = 0;
    // YYYYMMDD_hhmmss; part of the check key.
    virtual const char* getBuildStamp() = 0;
    virtual Value* evaluateFunction(RuntimeContext* context, const char* name) = 0;
    // NULL runs the standard flow.
    virtual void performRules(RuntimeContext* context, const char* flow) = 0;

    // Runs the context's flow over its data record.
    void perform(PlausiContext* context);
    // Runs one named function; the caller owns (and deletes) the result.
    Value* performFunction(const char* name, PlausiContext* context);
    // Runs the check procedure of the field the path names. Throws type 4
    // with the field's type path when it has none.
    void performFieldCheck(const char* path, PlausiContext* context);

    // The material topic registered under the name, or NULL.
    MaterialDescriptor* getMaterial(const char* name);

    Topic* getRootTopic() const { return rootTopic_; }

protected:
    void setFieldCheckProc(const char* typePath, FieldCheckProc proc);
    // The rule set owns the classification from now on; a NULL value key
    // makes it reachable by code key only.
    void registerClassification(Classification* classification, const char* codeKey,
                                const char* valueKey);
    // Asked for a key nothing is registered under. A rule set that makes its
    // classifications on first use instead of all at construction registers
    // the one for the key here (registerClassification) and returns it; the
    // default has none and returns NULL.
    virtual Classification* makeClassificationByCode(const char* key);
    virtual Classification* makeClassificationByValue(const char* key);
    void setMapping(Mapping* mapping); // owned
    Mapping* getMapping() const { return mapping_; }
    void setRootTopic(Topic* root); // owned
    void setMappingForMaterial(const char* name, Mapping* mapping); // owned
    Mapping* getMappingForMaterial(const char* name) const;
    void setMaterial(const char* name, Topic* material); // owned

private:
    std::map<Long, FieldCheckProc> fieldCheckProcs_;
    std::map<Long, Classification*> byCode_;
    std::map<Long, Classification*> byValue_; // same objects as byCode_, not owned twice
    // Every classification ever registered, also those a later registration
    // pushed out of the tables; each is deleted once.
    std::vector<Classification*> classifications_;
    InvalidValue missingClassification_;
    Mapping* mapping_ = nullptr;
    std::map<Long, Mapping*> materialMappings_;
    std::map<Long, Topic*> materials_;
    Topic* rootTopic_ = nullptr;
};

} // namespace rulecore
} // namespace pl
