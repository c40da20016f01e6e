// ABRZ's own problem catalogue rows: the rule ids of its own checks and the
// field ids of its own segments, with weight, reference topic and message
// texts. A field id takes type, display name, mask and length from its
// field row.
#include "tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

const ProblemRow kProblemRows[] = {
    ruleProblem("ALL03_aba_6", 1, "aba",
     "ALL03#2 Die Eingabe bei der IK-Nummer des abrechnenden Arztes mu\337 eine Zahl sein."),
    ruleProblem("ALL15_aba_6", 1, "aba",
     "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL26_aba_6", 1, "aba",
     "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    ruleProblem("ALL50_aba", 1, kBodyTopic,
     "ALL50#2 Das Segment Abrechnender Arzt (aba) muss genau ein Mal vorkommen."),
    ruleProblem("ALL50_tab", 1, kBodyTopic,
     "ALL50#2 Das Segment Text ABRZ (tab) darf h\366chstens ein Mal vorkommen."),
    ruleProblem("ALL50_abrz", 1, kRootTopic,
     "ALL50#2 Das Segment Ambulante Rechnung Abrechnungszentrum (abrz) muss genau ein Mal vorkommen."),
    fieldProblem("aba_1", "ABA_1#2 Die Eingabe darf h\366chstens 120 Zeichen enthalten."),
    fieldProblem("aba_2", "ABA_2#2 Die Eingabe darf h\366chtens 46 Zeichen enthalten."),
    fieldProblem("aba_3", "ABA_3#2 Die Eingabe darf h\366chtens 6 Zeichen enthalten."),
    fieldProblem("aba_4", "ABA_4#2 Die Eingabe darf h\366chtens 30 Zeichen enthalten."),
    fieldProblem("aba_5", "ABA_5#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("aba_6", "ABA_6#2 Die Eingabe mu\337 aus 9 Ziffern bestehen."),
    fieldProblem("aba_7", "ABA_7#2 Die Eingabe darf h\366chtens 30 Zeichen enthalten."),
    fieldProblem("tab_1", "TAB_1#2 Die Eingabe darf h\366chstens 3000 Zeichen enthalten."),
};

const kavrel::Rows<ProblemRow> kOwnProblems = kProblemRows;

}  // namespace ABRZ_22_2_01
