// The rule-set object kavcheck loads (ruleset.h): the core with its topic
// tree and field checks, and the rule set's function and flow dispatchers.
#include "ruleset.h"

#include <cstring>
#include <string>

#include "flows.h"
#include "topics.h"

namespace kavrel {

// The same field check procedure is set for the type path of every field. Then the root topic is
// built on a new type descriptor named "__root_tb__" and planted.
RuleSet::RuleSet(const RuleSetDefinition& definition) : RuleSetCore(definition)
{
    for (const std::string& path : fieldCheckPaths()) {
        setFieldCheckProc(path.c_str(), &fieldCheckProcedure);
    }
    auto* rootType = new pl::TypeDescriptor(nullptr, getMapping(), "__root_tb__", nullptr,
                                            pl::FT_TOPIC, nullptr, 0);
    Root* root = nullptr;
    try {
        // If constructing Root throws, the type descriptor is deleted here before the exception
        // goes on, because no root has taken it.
        root = new Root(rootType, nullptr, this);
    } catch (...) {
        delete rootType;
        throw;
    }
    // The root is passed twice, once as Root and once as pl::Topic. From here on the pl::Plausi
    // owns it.
    plantRoot(root, root);
}

pl::Value* RuleSet::evaluateFunction(pl::RuntimeContext* context, const char* name)
{
    if (name == nullptr) {
        throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, "Kein Funktionsname angegeben.");
    }
    // Only this one name is dispatched; any other non-null name throws unknown procedure with the
    // name as its text.
    if (std::strcmp(name, "strukturbeschreibung") == 0) {
        return rootTopic()->strukturbeschreibung(context);
    }
    throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, name);
}

void RuleSet::performRules(pl::RuntimeContext* context, const char* flowName)
{
    // A null flow name runs the same flow as "StandardAblauf".
    if (flowName == nullptr || std::strcmp(flowName, "StandardAblauf") == 0) {
        runFlow(context, *rootTopic());
        return;
    }
    throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, flowName);
}

}  // namespace kavrel
