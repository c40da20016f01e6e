// RE13's own problem catalogue rows: the cardinality checks of tre and of
// the body, and the field id of tre_1.
#include "tables.h"

namespace RE13_22_2_01 {

using namespace kavrel::tables;

const ProblemRow kProblemRows[] = {
    ruleProblem("ALL50_tre", 1, kBodyTopic,
                "ALL50#2 Das Segment Text RE13 (tre) muss 0 bis 1 Mal vorkommen."),
    ruleProblem("ALL50_re13", 1, kRootTopic,
                "ALL50#2 Das Segment ambulante Rechnung R1 bis R3 (re13) muss genau ein Mal vorkommen."),
    fieldProblem("tre_1", "TRE_1#2 Die Eingabe darf h\366chstens 3000 Zeichen enthalten."),
};

const kavrel::Rows<ProblemRow> kOwnProblems = kProblemRows;

}  // namespace RE13_22_2_01
