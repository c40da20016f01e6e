// RE13's own rows: the diagnosis text segment tre, the catalogue rows of its
// own checks and the structure description. Everything else comes with the
// shared parts.
#include "tables.h"

#include "../common/segments.h"

namespace RE13_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kOwnSegments[kOwnSegmentCount] = {
    segment("tre"),
};

const FieldRow kOwnFields[kOwnFieldRowCount] = {
    textField("tre", "tre_1", "Diagnosen", 3000),
};

const ProblemRow kOwnProblems[kOwnProblemCount] = {
    ruleProblem("ALL50_kto", 1, kBodyTopic, "ALL50#2 Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."),
    ruleProblem("ALL50_rel", 1, kBodyTopic,
                "ALL50#2 Das Segment Rechnung (rel) muss mindestens ein Mal vorkommen."),
    ruleProblem("ALL50_sri", 1, kBodyTopic,
                "ALL50#2 Das Segment Sonstige Rechnungsinfo (sri) muss genau ein Mal vorkommen."),
    ruleProblem("ALL50_tre", 1, kBodyTopic,
                "ALL50#2 Das Segment Text RE13 (tre) muss 0 bis 1 Mal vorkommen."),
    ruleProblem("ALL50_re13", 1, kRootTopic,
                "ALL50#2 Das Segment ambulante Rechnung R1 bis R3 (re13) muss genau ein Mal vorkommen."),
    fieldProblem("tre_1", "TRE_1#2 Die Eingabe darf h\366chstens 3000 Zeichen enthalten."),
};

// The body's segment lines stand in neither the body's content order nor
// byte order: sri, tre, dis between ufb and rel.
const char* const kStructurePieces[kStructurePieceCount] = {
    "<!DOCTYPE re13_file [",
    "<!ELEMENT re13_file (unb, re13)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT re13 (unh, uvt, vin, ufb, dis*, tre?, sri, rel+, kto+, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kSriDeclaration,
    "<!ELEMENT tre (tre_1?)>",
    kavrel::common::kDisDeclaration,
    kavrel::common::kRelDeclaration,
    kavrel::common::kKtoDeclaration,
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

}  // namespace RE13_22_2_01
