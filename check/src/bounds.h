// The bounds a data file is read within, each beside the XML error that
// names it (docs/input-limits.md lists the same bounds). A data file
// carries no DTD, no attributes and some 200 element names of its message
// type, nested four deep; every bound lies far above that, and each is
// checked while the file is read, so that no file costs more than a few
// times a clean file of its size (bench/hostile-files).
#pragma once
#include <xercesc/util/XercesDefs.hpp>

namespace kavcheck {

// Entity references the parser expands in one file, wherever they stand:
// in the document, in attribute-list defaults and entity texts of the
// internal DTD subset, and parameter-entity references (the five predefined
// entities and character references do not count). Each costs the parser a
// reader of its own, some 160 KB, however short.
constexpr XMLSize_t kEntityExpansionLimit = 1000;
inline constexpr char kTooManyReferences[] =
    "Die XML-Datei verwendet mehr als 1000 Entit\344tsreferenzen; so viele sind nicht zugelassen.";
// Where the reader count cannot be trusted with the parser library in use.
inline constexpr char kEntitiesRefused[] =
    "Die XML-Datei deklariert Entit\344ten; ihre Referenzen k\366nnen mit dem installierten "
    "XML-Parser nicht gez\344hlt werden, daher sind Entit\344ten nicht zugelassen.";

// Characters of one declared entity's text: with the reference limit, a
// file makes the parser expand at most 1,000,000 characters.
constexpr XMLSize_t kMaxEntityValueLength = 1000;
inline constexpr char kEntityTooLong[] =
    "Die XML-Datei deklariert eine Entit\344t mit mehr als 1000 Zeichen; solche Entit\344ten sind nicht zugelassen.";

// No attribute may be declared with a default value ("…" or #FIXED "…", an
// empty one too): the parser copies defaults onto every element they belong
// to, so that a four-byte element could bring ten attributes.
inline constexpr char kDefaultDeclared[] = "Die XML-Datei deklariert einen Vorgabewert f\374r ein Attribut; "
                                           "Vorgabewerte f\374r Attribute sind nicht zugelassen.";

// Attributes the internal subset declares, every one counted (a declaration
// the parser ignores as a repeat too), and the characters of each one's
// name. The parser looks at every attribute declared for an element each
// time the element occurs.
constexpr XMLSize_t kMaxDeclaredAttributes = 10;
inline constexpr char kTooManyDeclaredAttributes[] =
    "Die XML-Datei deklariert mehr als 10 Attribute; so viele Attribute sind nicht zugelassen.";
constexpr XMLSize_t kMaxAttributeNameLength = 100;
inline constexpr char kAttributeNameTooLong[] =
    "Die XML-Datei deklariert ein Attribut mit einem Namen von mehr als 100 Zeichen; "
    "so lange Attributnamen sind nicht zugelassen.";

// Attributes of one element, counted once its start tag is read. While the
// parser builds the tag, its memory bound holds it: an attribute costs the
// parser more than 4 bytes for every byte of its name in the file.
constexpr XMLSize_t kMaxAttributesPerElement = 100;
inline constexpr char kTooManyAttributes[] =
    "Die XML-Datei enth\344lt ein Element mit mehr als 100 Attributen; so viele Attribute sind nicht zugelassen.";

// Bytes of the internal DTD subset from its "[" to its "]", both included.
// While in the subset the parser is given no more than these and
// kSubsetReadAhead more bytes from the "[" on: a declaration cannot grow
// past them before it ends.
constexpr XMLSize_t kMaxInternalSubsetBytes = 64 * 1024;
constexpr XMLSize_t kSubsetReadAhead = 4 * 1024;
inline constexpr char kSubsetTooLarge[] =
    "Die XML-Datei enth\344lt eine interne DTD von mehr als 64 KB; so gro\337e DTDs sind nicht zugelassen.";

// Declarations of the internal subset: element, attribute-list, entity and
// notation declarations, those that parameter entities bring included. The
// parser looks each declared name up in a table whose lookups slow down as
// it fills.
constexpr XMLSize_t kMaxDeclarations = 10000;
inline constexpr char kTooManyDeclarations[] =
    "Die XML-Datei enth\344lt mehr als 10000 Deklarationen; so viele Deklarationen sind nicht zugelassen.";

// Elements open at once, the root counted.
constexpr XMLSize_t kMaxNestingDepth = 10000;
inline constexpr char kNestedTooDeep[] = "Die XML-Datei schachtelt Elemente mehr als 10000 Ebenen tief; so tiefe "
                                         "Schachtelungen sind nicht zugelassen.";

// Distinct names of the document's elements. The parser keeps a
// declaration for each name it meets, and the check a count per name under
// each element.
constexpr XMLSize_t kMaxElementNames = 1000;
inline constexpr char kTooManyElementNames[] = "Die XML-Datei enth\344lt Elemente mit mehr als 1000 verschiedenen "
                                               "Namen; so viele Elementnamen sind nicht zugelassen.";

// Memory the parser holds at once: 8 MB and 4 bytes for every byte of the
// file it has read. A clean file keeps it far below (the parser holds some
// 0.5 MB for a small file, 2 MB for an 11 MB one); it bounds what one start tag, comment, name or
// value, or the list of one element's children makes the parser hold, so
// that no file costs it more than a few times what a clean file of its
// size costs.
constexpr XMLSize_t kParserMemoryBase = 8 * 1024 * 1024;
constexpr XMLSize_t kParserMemoryPerByte = 4;
inline constexpr char kTooMuchMemory[] = "Die XML-Datei braucht beim Lesen mehr Speicher als 8 MB und 4 Bytes je "
                                         "gelesenem Byte; so viel Speicher ist nicht zugelassen.";

// Encodings that switch between character sets by escape or shift
// sequences (ISO-2022-*, HZ, UTF-7, SCSU …): their decoder drops an
// unfinished sequence at the end of the file unseen, so that half a
// character there would pass.
inline constexpr char kEncodingRefused[] =
    "Die XML-Datei verwendet eine Kodierung mit Umschaltsequenzen (wie ISO-2022-JP, HZ-GB-2312 oder UTF-7); "
    "solche Kodierungen sind nicht zugelassen.";

static_assert(kEntityExpansionLimit == 1000 && kMaxEntityValueLength == 1000 && kMaxDeclaredAttributes == 10 &&
                  kMaxAttributeNameLength == 100 && kMaxAttributesPerElement == 100 &&
                  kMaxInternalSubsetBytes == 65536 && kMaxDeclarations == 10000 && kMaxNestingDepth == 10000 &&
                  kMaxElementNames == 1000 && kParserMemoryBase == 8 * 1024 * 1024 && kParserMemoryPerByte == 4,
              "the messages name the bounds");

} // namespace kavcheck
