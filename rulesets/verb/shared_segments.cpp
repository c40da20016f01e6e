// The segments VERB shares with the other message types (unb, unh, uvt,
// vin, ufb, dis, sri, rel, kto, abs, not, swh, swi): their checks and flows
// are the same as ABRZ's, so they are taken from there by segment name.
#include "verb.h"

#include <cstring>

#include "../abrz/abrz.h"

namespace VERB_22_2_01 {

namespace {

constexpr const char* kShared[] = {"abs", "dis", "kto", "not", "rel", "sri", "swh",
                                   "swi", "ufb", "unh", "uvt", "vin", "unb"};

}  // namespace

const std::vector<kavrel::SegmentRules>& sharedSegmentRules()
{
    static const std::vector<kavrel::SegmentRules> rules = [] {
        std::vector<kavrel::SegmentRules> picked;
        for (const char* name : kShared) {
            for (int i = 0; i < ABRZ_22_2_01::kSegmentRulesCount; ++i) {
                if (std::strcmp(ABRZ_22_2_01::kSegmentRules[i].segment, name) == 0) {
                    picked.push_back(ABRZ_22_2_01::kSegmentRules[i]);
                }
            }
        }
        return picked;
    }();
    return rules;
}

}  // namespace VERB_22_2_01
