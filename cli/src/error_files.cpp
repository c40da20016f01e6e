/*
 * Appends the error files to a byte string. writeErrorXml writes the declaration, the fehlerlog
 * root with its optional header elements and one fehler element per error through
 * writeErrorXmlEntry; writeTextReport writes a header, two rule lines, one entry per error through
 * writeTextReportEntry and a closing summary. Both entry writers share messagePrefix for the short
 * text's opening words. XML texts go through writeXmlEscaped, report texts through
 * writeReportText, and no text of a report or an error is written unescaped.
 */
#include "error_files.h"

#include "kavcheck/kavcheck.h"
#include "kavplat/latin1.h"

#include <cstdio>
#include <cstring>

namespace kavrun {
namespace {

const char kLineEnd[] = "\r\n";
// Separates the report's header from its entries, and ends each entry.
const std::string kRuleLine(80, '#');
// A line break goes before every 79th byte of a message, so each line of it holds at most 79
// characters.
const std::size_t kWrapWidth = 79;

// XML log and text report word the field of an error alike; only the
// escaping and the brackets around the field name differ.
std::string messagePrefix(const KavrelError& error, bool forXml) {
    std::string prefix;
    const char* id = error.getId();
    // An id starting with "XML" marks a structural error: its prefix names no field, even when the
    // error has one.
    if (id && std::strncmp(id, "XML", 3) == 0) {
        if (error.isCritical()) prefix += "Kritischer Syntaxfehler! Bitte wenden Sie sich an Ihr Softwarehaus! ";
        prefix += "Fehler in der XML-Struktur: ";
        return prefix;
    }
    if (error.isCritical()) prefix += "Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! ";
    const char* displayName = error.getFieldDisplayName();
    const char* fieldName = error.getFieldName();
    // With neither name the prefix is only the critical warning, or empty. With display name
    // "Name" and field "nam" the text report gets "Fehler im Feld Name (<nam>): ".
    if (displayName || fieldName) {
        prefix += "Fehler im Feld";
        if (displayName) {
            prefix += ' ';
            if (forXml) writeXmlEscaped(prefix, displayName);
            else prefix += displayName;
        }
        if (fieldName) {
            if (forXml) {
                prefix += " (&lt;";
                writeXmlEscaped(prefix, fieldName);
                prefix += "&gt;)";
            } else {
                prefix += " (<";
                prefix += fieldName;
                prefix += ">)";
            }
        }
        prefix += ": ";
    }
    return prefix;
}

void writeXmlLine(std::string& out, const char* indent, const char* element, const char* text) {
    out += indent;
    out += '<';
    out += element;
    out += '>';
    writeXmlEscaped(out, text);
    out += "</";
    out += element;
    out += '>';
    out += kLineEnd;
}

void writeXmlNumberLine(std::string& out, const char* element, int number) {
    out += "\t\t<";
    out += element;
    out += '>';
    out += std::to_string(number);
    out += "</";
    out += element;
    out += '>';
    out += kLineEnd;
}

} // namespace

// XML 1.0 carries no C0 control character but tab, LF and CR, not even as a
// character reference; such a character becomes "?", as one outside
// ISO-8859-1 does. DEL and the C1 controls are XML 1.0 characters and are
// kept as they are.
void writeXmlEscaped(std::string& out, const char* text) {
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': case '\n': case '\r': out += *p; break;
        // The cast keeps bytes from 0x80 up, which are negative as plain char, from counting as
        // below 0x20.
        default: out += static_cast<unsigned char>(*p) < 0x20 ? '?' : *p;
        }
    }
}

// The text report is read on terminals: a control character of a text (an
// escape sequence, a line break of its own) becomes "?", C1 controls and DEL
// included.
void writeReportText(std::string& out, const char* text) {
    for (const char* p = text; *p; ++p) out += kavplat::isControlCharacter(*p) ? '?' : *p;
}

void writeErrorXml(std::string& out, const KavrelReport& report) {
    out += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    out += kLineEnd;
    out += "<fehlerlog>";
    out += kLineEnd;
    if (const char* source = report.getDataSource())
        writeXmlLine(out, "\t", "datenquelle", kavplat::fileNameToLatin1(source).c_str());
    if (const char* name = report.getPlausiName()) {
        out += "\t<pl_version>";
        writeXmlEscaped(out, name);
        // A version is written only after a name, joined by "_"; a version without a name leaves
        // the element out.
        if (const char* version = report.getPlausiVersion()) {
            out += '_';
            writeXmlEscaped(out, version);
        }
        out += "</pl_version>";
        out += kLineEnd;
    }
    if (const char* key = report.getCheckKey()) writeXmlLine(out, "\t", "pruefschluessel", key);
    for (int i = 0; i < report.getNumOfErrors(); ++i) writeErrorXmlEntry(out, *report.getError(i));
    out += "</fehlerlog>";
    out += kLineEnd;
}

void writeErrorXmlEntry(std::string& out, const KavrelError& error) {
    out += "\t<fehler>";
    out += kLineEnd;
    if (const char* id = error.getId()) writeXmlLine(out, "\t\t", "id", id);
    if (const char* name = error.getFieldName()) writeXmlLine(out, "\t\t", "feldname", name);
    if (const char* display = error.getFieldDisplayName()) writeXmlLine(out, "\t\t", "feldbeschriftung", display);
    if (const char* reference = error.getReferenceStructure())
        writeXmlLine(out, "\t\t", "referenzstruktur", reference);
    // A negative weight or level means none, and its element is left out.
    if (error.getWeight() >= 0) writeXmlNumberLine(out, "gewicht", error.getWeight());
    if (error.getLevel() >= 0) writeXmlNumberLine(out, "stufe", error.getLevel());
    if (const char* code = error.getCode()) writeXmlLine(out, "\t\t", "code", code);
    if (const char* text = error.getTextShort()) {
        out += "\t\t<text_kurz>";
        // The XML form of the prefix, with the field name already escaped and in escaped brackets.
        out += messagePrefix(error, true);
        writeXmlEscaped(out, text);
        out += "</text_kurz>";
        out += kLineEnd;
    }
    out += "\t</fehler>";
    out += kLineEnd;
}

void writeTextReport(std::string& out, const KavrelReport& report, const std::tm& writtenAt) {
    const char* source = report.getDataSource();
    out += "Strukturpruefungen der Datei: <";
    writeReportText(out, source ? kavplat::fileNameToLatin1(source).c_str() : "unbekannt");
    out += '>';
    out += kLineEnd;

    char stamp[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions; the result is "am
    // DD.MM.YYYY um hh:mm:ss Uhr".
    std::snprintf(stamp, sizeof stamp, "am %02d.%02d.%04d um %02d:%02d:%02d Uhr", writtenAt.tm_mday,
                  writtenAt.tm_mon + 1, writtenAt.tm_year + 1900, writtenAt.tm_hour, writtenAt.tm_min,
                  writtenAt.tm_sec);
    out += stamp;
    out += kLineEnd;

    if (const char* name = report.getPlausiName()) {
        out += "Prueftabellenversion: ";
        writeReportText(out, name);
        if (const char* version = report.getPlausiVersion()) {
            out += '_';
            writeReportText(out, version);
        }
        out += kLineEnd;
    }
    out += kRuleLine;
    out += kLineEnd;
    out += kRuleLine;
    out += kLineEnd;
    out += kLineEnd;

    // Entries follow the report's own error order.
    for (int i = 0; i < report.getNumOfErrors(); ++i) writeTextReportEntry(out, *report.getError(i));

    if (report.getNumOfErrors() == 0) {
        out += "Bei der Pr\374fung der Datei wurde kein Fehler gefunden.";
    } else {
        // Level 1 wins over 2; otherwise "3" is written whenever some error exists but none counts
        // for levels 1 or 2.
        const char* worst = report.getNumOfErrors(1) > 0 ? "1" : report.getNumOfErrors(2) > 0 ? "2" : "3";
        out += "Bei der Pr\374fung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <";
        out += worst;
        out += "> gefunden.";
    }
    out += kLineEnd;

    if (const char* key = report.getCheckKey()) {
        out += "Pruefschluessel: ";
        writeReportText(out, key);
        out += kLineEnd;
    }
}

void writeTextReportEntry(std::string& out, const KavrelError& error) {
    if (const char* text = error.getTextShort()) {
        std::string message;
        // Prefix and text are joined before control characters are replaced, then wrapped by byte
        // count: a 160-byte message breaks before bytes 79 and 158, giving lines of 79, 79 and 2.
        writeReportText(message, (messagePrefix(error, false) + text).c_str());
        for (std::size_t i = 0; i < message.size(); ++i) {
            if (i > 0 && i % kWrapWidth == 0) out += kLineEnd;
            out += message[i];
        }
        out += kLineEnd;
    }

    const char* code = error.getCode();
    const bool hasLevel = error.getLevel() >= 0;
    // The line is written only when a code or a level exists; ", " stands between them only when
    // both do.
    if (code || hasLevel) {
        if (code) {
            out += "Fehler-Nr.: <";
            writeReportText(out, code);
            out += '>';
        }
        if (code && hasLevel) out += ", ";
        if (hasLevel) {
            out += "Fehlerstufe: <";
            out += std::to_string(error.getLevel());
            out += '>';
        }
        out += kLineEnd;
    }

    if (const char* name = error.getFieldName()) {
        // unh_2 is the second data element of the segment unh.
        if (const char* underscore = std::strchr(name, '_')) {
            out += "Fehler im ";
            writeReportText(out, underscore + 1);
            out += ".XML-Tag in <";
            writeReportText(out, std::string(name, static_cast<std::size_t>(underscore - name)).c_str());
            out += ">.";
            out += kLineEnd;
        }
    }

    out += kRuleLine;
    out += kLineEnd;
}

std::string returnCodeText(int returnCode) {
    // Plain decimal, so -1 becomes "-1", with no line end.
    return std::to_string(returnCode);
}

} // namespace kavrun
