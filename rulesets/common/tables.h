// Row types of the rule-set data tables.
//
// Every rule set of kavrel keeps its catalogues as plain constant tables in
// its own folder (fields, value lists, problems, structure description); the
// template code in rulesets/common turns the rows into runtime objects. The
// rows hold the system's texts byte for byte (ISO-8859-1 after compilation)
// and depend on nothing of the runtime, so a table file compiles on its own.
//
// Absent texts are nullptr, never "": an empty mask or value space would be a
// different thing to the runtime than none.
#ifndef KAVREL_RULESETS_COMMON_TABLES_H
#define KAVREL_RULESETS_COMMON_TABLES_H

#include <cstddef>

namespace kavrel {

// A view of constant rows: an array, or nothing. A table file exports the
// view of its array (`const Rows<tables::FieldRow> kOwnFields = kFieldRows;`),
// so the table's size comes from its rows; the view of an array is a
// constant expression, set before the parts of other files copy it at load
// time.
template <class T>
struct Rows {
    const T* data = nullptr;
    int count = 0;

    constexpr Rows() = default;
    constexpr Rows(const T* rows, int rowCount) : data(rows), count(rowCount) {}
    template <std::size_t N>
    constexpr Rows(const T (&rows)[N]) : data(rows), count(static_cast<int>(N))
    {
    }

    constexpr const T* begin() const { return data; }
    constexpr const T* end() const { return data + count; }
    constexpr const T& operator[](int i) const { return data[i]; }
    constexpr int size() const { return count; }
    constexpr operator const T*() const { return data; }
};

namespace tables {

// FieldType numbers of the runtime's type descriptors.
enum FieldTypeCode : int {
    kTextType = 0,
    kBoolType = 1,
    kWholeNumberType = 2,
    kDecimalType = 3,
    kDateType = 4,
    kCodedType = 5,
    kTopicType = 6,
};

// Masks as the field declarations and field problems carry them.
constexpr const char* kDecimalMask = "#########.##0";
constexpr const char* kDateMask = "TT.MM.JJJJ";

// Constants shared by every problem catalogue.
constexpr int kProblemTypeError = 1;
constexpr const char* kCorrectionInfo = "Korrigieren Sie bitte Ihre Angabe.";
constexpr const char* kFieldProblemTopic = "Merkmalpruefung";

// Which helper class a helper-type member instantiates.
enum HelperKind : int {
    kNoHelper = 0,
    kIkNummerHelper,   // TB_ik_nummer, member "ik_nummer"
    kDatumTyp1Helper,  // TB_datumtyp1, member "datumtyp1"
    kUhrzeitHelper,    // TB_uhrzeit, member "uhrzeit"
    kBlutdruckHelper,  // TB_blutdruck, member "blutdruck" (KOEB only)
};

// One segment of a rule set: the body segments and the interchange header.
// Rows stand in byte order of the names with the header `unb` last; the body
// class declares its segment arrays in this order (the header is a child of
// the root class instead).
struct SegmentRow {
    const char* name;         // element name, "aba"; also the type descriptor's name
    const char* displayName;  // display name of the segment's type descriptor
    bool header;              // true for `unb`, which hangs below the root, not the body
};

// A body segment whose type descriptor carries its name as display name.
constexpr SegmentRow segment(const char* name) { return SegmentRow{name, name, false}; }

// Whether an override row replaces the row of its key whole or changes only
// the one column it names (displayNameOf, weightOf, noReferenceFieldOf); the
// other columns of such a row mean nothing.
enum class RowKind : unsigned char { Whole, Difference };

// One declared member of a segment class: a field, or a helper-type member.
//
// Rows are grouped by segment in the order of the segment table, and within
// a segment they stand in ascending byte order of the member names, which is
// the order the segment constructor declares them in ("vin_1", "vin_10",
// "vin_2"; "datumtyp1" before "ik_nummer" before "uvt_1").
//
// A helper-type member has fieldType kTopicType and a helper kind; it has no
// field check procedure, no problem id and no presence, length or value test.
//
// Field check procedures are registered in byte order of the type paths
// (body name or "unb", segment, field joined by "."). For a body name that
// sorts before "unb" that is the row order; otherwise the "unb." paths come
// first.
struct FieldRow {
    const char* segment;       // owning segment, "aba"
    const char* name;          // member name, "aba_1"
    const char* displayName;   // display name of the member's type descriptor
    int fieldType;             // FieldTypeCode
    const char* mask;          // kDecimalMask, kDateMask or nullptr
    bool mandatory;            // field check reports a missing value (info type 1)
    int maxLength;             // length test bound; 0 for helper members
    const char* valueListKey;  // "#" + list name of the value test, or nullptr
    bool hasRange;             // value test against a closed interval instead
    double rangeLow;           // interval bounds, both included (interval type 0)
    double rangeHigh;
    int helper;                // HelperKind; kNoHelper for fields
    RowKind kind = RowKind::Whole;
};

inline bool isHelperMember(const FieldRow& row) { return row.fieldType == kTopicType; }

// The builder of a field row: it starts as an optional field of its kind
// and states only what differs. Rows a rule set composes from several parts
// may stand in any order: the template sorts them into the order above.
struct FieldRowBuilder : FieldRow {
    // The field check reports a missing value.
    constexpr FieldRowBuilder required() const
    {
        FieldRowBuilder row = *this;
        row.mandatory = true;
        return row;
    }
    // The value test looks the value up in the list `key` ("#" + list name).
    constexpr FieldRowBuilder list(const char* key) const
    {
        FieldRowBuilder row = *this;
        row.valueListKey = key;
        return row;
    }
    // The value test holds the value against the closed interval low..high.
    constexpr FieldRowBuilder range(double low, double high) const
    {
        FieldRowBuilder row = *this;
        row.hasRange = true;
        row.rangeLow = low;
        row.rangeHigh = high;
        return row;
    }
};

constexpr FieldRowBuilder field(const char* segment, const char* name, const char* displayName,
                          int fieldType, const char* mask, int maxLength)
{
    return FieldRowBuilder{{segment, name, displayName, fieldType, mask, false, maxLength, nullptr, false,
                      0, 0, kNoHelper}};
}
constexpr FieldRowBuilder textField(const char* segment, const char* name, const char* displayName,
                              int maxLength)
{
    return field(segment, name, displayName, kTextType, nullptr, maxLength);
}
constexpr FieldRowBuilder codedField(const char* segment, const char* name, const char* displayName,
                               int maxLength, const char* listKey)
{
    return field(segment, name, displayName, kCodedType, nullptr, maxLength).list(listKey);
}
// A date "TT.MM.JJJJ": ten characters.
constexpr FieldRowBuilder dateField(const char* segment, const char* name, const char* displayName)
{
    return field(segment, name, displayName, kDateType, kDateMask, 10);
}
// An amount under the decimal mask: twelve characters.
constexpr FieldRowBuilder decimalField(const char* segment, const char* name, const char* displayName)
{
    return field(segment, name, displayName, kDecimalType, kDecimalMask, 12);
}
// A helper-type member; its name and display name are the helper's name.
constexpr FieldRow helperMember(const char* segment, int kind)
{
    const char* name = kind == kIkNummerHelper    ? "ik_nummer"
                       : kind == kDatumTyp1Helper ? "datumtyp1"
                       : kind == kUhrzeitHelper   ? "uhrzeit"
                       : kind == kBlutdruckHelper ? "blutdruck"
                                                  : nullptr;
    return FieldRow{segment, name, name, kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kind};
}

// An override row: the field keeps its row but shows `displayName`.
constexpr FieldRow displayNameOf(const char* segment, const char* name, const char* displayName)
{
    return FieldRow{segment, name, displayName, kTextType, nullptr, false, 0, nullptr, false, 0, 0, kNoHelper,
                    RowKind::Difference};
}

// One entry of a value list. The code is always written as text: a
// number-coded list's code is the digits of its number value.
struct ValueListEntry {
    const char* code;
    const char* text;
};

// One value list (classification list). Lists stand in byte order of their
// names, which is their registration order; entries keep the list's order.
struct ValueListRow {
    const char* name;               // "M_W_D_X"; registered under "#" + name
    bool bareCodes;                 // code key "#NAME.m" instead of "#NAME.'m'"
    bool numericCodes;              // code values are number values, not texts
    const ValueListEntry* entries;
    int entryCount;

    // The code keys are "#NAME.code", without quotes.
    constexpr ValueListRow withBareCodes() const
    {
        ValueListRow row = *this;
        row.bareCodes = true;
        return row;
    }
    // The codes are number values (their digits as the entries' code texts).
    constexpr ValueListRow withNumberCodes() const
    {
        ValueListRow row = *this;
        row.numericCodes = true;
        return row;
    }
};

// A list of text codes under quoted code keys ("#NAME.'code'").
template <std::size_t N>
constexpr ValueListRow valueList(const char* name, const ValueListEntry (&entries)[N])
{
    return ValueListRow{name, false, false, entries, static_cast<int>(N)};
}

// fieldType of a rule id's row.
constexpr int kNoFieldType = -1;
// fieldType and fieldLength of a field id's row that takes type, display
// name, mask and length from the field's own row (fieldProblem below).
constexpr int kFromFieldRow = -2;

// Reference topics of checks that a shared part gives to whichever body or
// root the rule set has: replaced by the body's name, or the root's
// (body name + "_file"), when the rule set is composed.
constexpr const char* kBodyTopic = "<body>";
constexpr const char* kRootTopic = "<root>";

// One entry of a problem catalogue, rule id or field id.
//
// Rows stand in the factory's comparison order: rule ids grouped by owning
// class in byte order of its name, by id within a class, then the field ids
// in byte order. Field ids are the rows with a fieldType other than
// kNoFieldType. Rows a rule set composes from several parts may stand in any
// order: the template sorts them.
struct ProblemRow {
    const char* id;                // "ALL50_kto", "aba_1"
    int weight;                    // 1, 3 or 9 (every field id: 9)
    const char* referenceTopic;    // "aba", "abrz", "abrz_file"; kFieldProblemTopic for field ids
    const char* shortText;         // message text: CODE#level[#K][#KFZ] text
    const char* longText;          // nullptr when it equals shortText
    int fieldType;                 // FieldTypeCode of a field id; -1 (not set) for a rule id
    const char* fieldDisplayName;  // field ids only; may differ from the declaration's
    const char* fieldMask;         // decimals and type-4 dates only
    int fieldLength;               // field ids only; -1 (not set) for a rule id
    const char* valueSpace;        // readable allowed values; coded fields and ranges only
    const char* correctionInfo = nullptr;  // nullptr: kCorrectionInfo
    RowKind kind = RowKind::Whole;

    // The problem carries this display name instead of the field row's.
    constexpr ProblemRow displayedAs(const char* displayName) const
    {
        ProblemRow row = *this;
        row.fieldDisplayName = displayName;
        return row;
    }
    // The problem carries this correction text instead of kCorrectionInfo
    // (an empty text is a text).
    constexpr ProblemRow withCorrection(const char* text) const
    {
        ProblemRow row = *this;
        row.correctionInfo = text;
        return row;
    }
    // The problem carries this long description besides its short one.
    constexpr ProblemRow withLongText(const char* text) const
    {
        ProblemRow row = *this;
        row.longText = text;
        return row;
    }
};

constexpr ProblemRow ruleProblem(const char* id, int weight, const char* referenceTopic,
                                 const char* text)
{
    return ProblemRow{id, weight, referenceTopic, text, nullptr, kNoFieldType, nullptr, nullptr, -1,
                      nullptr};
}
// A field id whose type, display name, mask and length are its field row's.
constexpr ProblemRow fieldProblem(const char* id, const char* text,
                                  const char* valueSpace = nullptr)
{
    return ProblemRow{id,      9,       kFieldProblemTopic, text,          nullptr,
                      kFromFieldRow, nullptr, nullptr, kFromFieldRow, valueSpace};
}

// An override row: the catalogue row keeps its texts but weighs `weight`.
constexpr ProblemRow weightOf(const char* id, int weight)
{
    return ProblemRow{id,      weight, nullptr, nullptr, nullptr, kNoFieldType, nullptr,
                      nullptr, -1,     nullptr, nullptr, RowKind::Difference};
}

inline bool isFieldProblem(const ProblemRow& row) { return row.fieldType != kNoFieldType; }
inline const char* longTextOf(const ProblemRow& row)
{
    return row.longText != nullptr ? row.longText : row.shortText;
}
inline const char* correctionInfoOf(const ProblemRow& row)
{
    return row.correctionInfo != nullptr ? row.correctionInfo : kCorrectionInfo;
}

// The structure description is the concatenation of its pieces, without any
// separator, in the order of the table.
struct StructureDescription {
    const char* const* pieces;
    int pieceCount;
};

template <std::size_t N>
constexpr StructureDescription structureOf(const char* const (&pieces)[N])
{
    return StructureDescription{pieces, static_cast<int>(N)};
}

// All tables of one rule set, for template code that works on any of them.
struct RuleSetTables {
    const char* messageType;  // "ABRZ"
    const char* bodyName;     // "abrz"; the root element is bodyName + "_file"
    const SegmentRow* segments;
    int segmentCount;
    const FieldRow* fields;
    int fieldCount;           // rows, helper members included
    const ValueListRow* valueLists;
    int valueListCount;
    const ProblemRow* problems;
    int problemCount;
    StructureDescription structure;
};

}  // namespace tables
}  // namespace kavrel

#endif
