// MAHB's own problem catalogue rows: the rule ids of its own checks and the
// field ids of its own segments. A field id takes type, display name, mask
// and length from its field row.
#include "tables.h"

namespace MAHB_22_2_01 {

using namespace kavrel::tables;

// Rows come in two kinds. A ruleProblem row carries a rule id, a number, a topic and the text. A
// fieldProblem row carries only a field id, the text and an optional hint. The two ALL50 rows sit
// under the body and root topics, as RE13's own count rows do, and the other rule rows sit under
// kdi. Field rows follow the content order of the kdi element (kdi_3, kdi_19, kdi_8 and so on),
// not numeric order. The hints for kdi_9 and kdi_19 repeat the entries of BEHANDLUNG_ERFORDERLICH
// and MINDERUNG_DER_ERWERBSFAEHIGKEIT.
const ProblemRow kProblemRows[] = {
    ruleProblem("ALL01_kdi_8_kdi_19", 3, "kdi",
                "ALL01#2 Wenn die MdE > 10 v. H. ist, mu\337 gesch\344tzte MdE angegeben werden."),
    ruleProblem("KDI21_kdi_20_kdi_21", 3, "kdi",
                "KDI21#2 Die Behandlung zu Lasten der (gesetzlichen) Krankenversicherung darf erst erfolgen ($kdi_21$), wenn die Behandlung nicht mehr zu Lasten der UV geht ($kdi_20$)."),
    ruleProblem("ALL50_kdi", 1, kBodyTopic,
                "ALL50#2 Das Segment KD-Info (kdi) muss genau ein Mal vorkommen."),
    ruleProblem("ALL50_mahb", 1, kRootTopic,
                "ALL50#2 Das Segment Mitteilung D/H-Arzt \374ber Ver\344nderungen im Heilverfahren (mahb) muss genau ein Mal vorkommen."),
    fieldProblem("kdi_3",
                 "KDI_3#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("kdi_19",
                 "KDI_19#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja, < 10 v. H., '2' - Ja, >= 10 v. H."),
    fieldProblem("kdi_8",
                 "KDI_8#2 Die Eingabe mu\337 eine Zahl zwischen 0 und 100 sein.", "10 <= x <= 100"),
    fieldProblem("kdi_9",
                 "KDI_9#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1' - durch mich, '2' - durch anderen D-Arzt, Krankenhaus, '3' - durch anderen Arzt"),
    fieldProblem("kdi_10",
                 "KDI_10#2 Die Eingabe darf h\366chstens 81 Zeichen enthalten."),
    fieldProblem("kdi_11",
                 "KDI_11#2 Die Eingabe darf h\366chstens 46 Zeichen enthalten."),
    fieldProblem("kdi_12",
                 "KDI_12#2 Die Eingabe darf h\366chstens 6 Zeichen enthalten."),
    fieldProblem("kdi_13",
                 "KDI_13#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("kdi_14",
                 "KDI_14#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("kdi_16",
                 "KDI_16#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("kdi_20",
                 "KDI_20#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("kdi_21",
                 "KDI_21#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("kdi_22",
                 "KDI_22#2 Die Eingabe darf h\366chstens 3000 Zeichen enthalten."),
};

// A const array at namespace scope has internal linkage, so kProblemRows stays local to this file.
// The extern declaration in tables.h gives kOwnProblems the external name the rest of the rule set
// uses.
const kavrel::Rows<ProblemRow> kOwnProblems = kProblemRows;

}  // namespace MAHB_22_2_01
