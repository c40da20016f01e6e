// The rule-set object as its topics, checks and flows see it: a pl::Plausi
// with its definition, what the registry made from it (its compiled checks,
// flows and value-list catalogue) and the classifications of its value
// lists. RuleSet (ruleset.h) plants the topic tree on it.
#ifndef KAVREL_RULESETS_COMMON_RULESET_CORE_H
#define KAVREL_RULESETS_COMMON_RULESET_CORE_H

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "compiled.h"
#include "rows.h"
#include "runtime.h"

namespace kavrel {

class Root;

class RuleSetCore : public pl::Plausi {
public:
    ~RuleSetCore() override;

    const char* getRuleSetName() override;
    pl::Real getRuntimeVersion() override;
    const char* getBuildStamp() override;

    const RuleSetDefinition& definition() const { return definition_; }
    const tables::RuleSetTables& tables() const { return *tables_; }
    Root* rootTopic() const { return root_; }

    const SegmentInfo* segmentInfo(const char* name) const { return compiled_->segmentInfo(name); }
    const std::vector<SegmentInfo>& segments() const { return compiled_->segments; }
    const std::vector<CompiledCheck>& bodyChecks() const { return compiled_->bodyChecks; }
    const std::vector<CompiledBodyStep>& bodyFlow() const { return compiled_->bodyFlow; }
    const CompiledCheck* rootCheck(const char* id) const { return compiled_->rootCheck(id); }
    const CompiledCheck* bodyCheck(const char* id) const { return compiled_->bodyCheck(id); }  // nullptr when absent
    // Index of a body segment among the body's arrays, -1 for none.
    int bodySegmentIndex(const char* name) const { return compiled_->bodySegmentIndex(name); }
    const char* bodySegmentName(int index) const;
    int bodySegmentCount() const { return static_cast<int>(compiled_->bodySegments.size()); }
    const SegmentInfo* headerInfo() const { return compiled_->header; }
    // The type paths of the fields, in byte order, for their field checks.
    const std::vector<std::string>& fieldCheckPaths() const { return compiled_->fieldCheckPaths; }

protected:
    explicit RuleSetCore(const RuleSetDefinition& definition);

    // The root of the topic tree (`topic` is `root` as a pl::Topic), owned by
    // the pl::Plausi from then on.
    void plantRoot(Root* root, pl::Topic* topic);

    pl::Classification* makeClassificationByCode(const char* key) override;
    pl::Classification* makeClassificationByValue(const char* key) override;

private:
    void registerValueLists();
    // Makes and registers the classification of the catalogue's key.
    pl::Classification* makeValueListClassification(std::size_t index);
    // The classification of the key found through `keysByHash`, made on
    // demand; nullptr when the catalogue registers everything at
    // construction or has no such key.
    pl::Classification* makeValueListClassification(const std::unordered_map<pl::Long, std::size_t>& keysByHash,
                                                    const char* key);

    const RuleSetDefinition& definition_;
    // What is made from the definition (registry.h): a registered
    // definition's is shared by all its objects, any other's belongs to the
    // object.
    std::shared_ptr<const CompiledRuleSet> compiled_;
    const tables::RuleSetTables* tables_ = nullptr;
    Root* root_ = nullptr;
};

}  // namespace kavrel

#endif
