// VEEB's own catalogue rows: rule ids of its own checks, field ids of its
// own fields. A field id takes type, display name, mask and length from its
// field row.
#include "tables.h"

namespace VEEB_22_2_01 {

using namespace kavrel::tables;

// Rule rows give the check id, the number 1 that every row here carries, a topic and the message.
// The ALL03 range checks of ass_5 and ass_6 file under segment ass, the occurrence checks of ver,
// svb and ass under kBodyTopic, and that of veeb under kRootTopic. Field rows give the field id,
// the message and a hint of the allowed values. The hints of ass_1 and ver_20 name the codes of
// MANN_FRAU and IDENTIFIKATOR_SCHWEREGRAD_VERBRENNUNG, and the range 1 to 10 of ALL03_ass_5 spans
// the ten codes of PROZENT_VERBRANNTE_KOERPERFLAECHE. The other ver and svb fields take 0.00 to
// 100.00.
const ProblemRow kProblemRows[] = {
    ruleProblem("ALL03_ass_5", 1, "ass",
        "ALL03#2 Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6, 7, 8, 9, 10."),
    ruleProblem("ALL03_ass_6", 1, "ass",
        "ALL03#2 Die Eingabe mu\337 eine Zahl zwischen 2 und 18 sein."),
    ruleProblem("ALL50_ass", 1, kBodyTopic,
        "ALL50#2 Das Segment ABSI-Score (ass) muss genau ein Mal vorkommen."),
    ruleProblem("ALL50_svb", 1, kBodyTopic,
        "ALL50#2 Das Segment Summe Verbrennungen (svb) muss genau ein Mal vorkommen."),
    ruleProblem("ALL50_ver", 1, kBodyTopic,
        "ALL50#2 Das Segment Befunde Verbrennung (ver) muss 1 bis 4 Mal vorkommen."),
    ruleProblem("ALL50_veeb", 1, kRootTopic,
        "ALL50#2 Das Segment Verbrennung \x96 Erg\344nzungsbericht (veeb) muss genau ein Mal vorkommen."),
    fieldProblem("ass_1", "ASS_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Mann, '1' - Frau"),
    fieldProblem("ass_2", "ASS_2#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1', '2', '3', '4', '5'"),
    fieldProblem("ass_3", "ASS_3#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("ass_4", "ASS_4#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("ass_5", "ASS_5#2 Die Eingabe mu\337 eine ein- bis zweistellige Zahl sein.", "'1', '2', '3', '4', '5', '6', '7', '8', '9' ..."),
    fieldProblem("ass_6", "ASS_6#2 Die Eingabe mu\337 eine Zahl zwischen 2 und 18 sein.", "2 <= x <= 18"),
    fieldProblem("svb_1", "SVB_1#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("svb_2", "SVB_2#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("svb_3", "SVB_3#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("svb_4", "SVB_4#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("svb_5", "SVB_5#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_1", "VER_1#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_10", "VER_10#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_11", "VER_11#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_12", "VER_12#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_13", "VER_13#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_14", "VER_14#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_15", "VER_15#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_16", "VER_16#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_17", "VER_17#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_18", "VER_18#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_19", "VER_19#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_2", "VER_2#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_20", "VER_20#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1', '2', '3', '4'"),
    fieldProblem("ver_3", "VER_3#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_4", "VER_4#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_5", "VER_5#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_6", "VER_6#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_7", "VER_7#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_8", "VER_8#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
    fieldProblem("ver_9", "VER_9#2 Die Eingabe mu\337 eine Zahl zwischen 0,0 und 100,0 sein.", "0.00 <= x <= 100.00"),
};

// Publishes kProblemRows under the name tables.h declares. The field rows above follow their ids
// in text order, so ver_10 to ver_19 come between ver_1 and ver_2, and ver_20 comes between ver_2
// and ver_3. VERB's field table uses the same order within a segment.
const kavrel::Rows<ProblemRow> kOwnProblems = kProblemRows;

}  // namespace VEEB_22_2_01
