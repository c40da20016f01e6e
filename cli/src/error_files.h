// What kavrun writes after a check: the XML error log (normal mode), the
// text report and the return-code text (compatibility mode).
//
// The writers append to a byte string that the caller puts into the file, so
// that the layouts can be compared byte for byte. Every text is ISO-8859-1 and
// every line ends with CR LF, whatever platform writes it: the receivers of
// these files read them as Windows text. The report's data source is a
// file-system name; it is written as its ISO-8859-1 text.
#pragma once
#include <ctime>
#include <string>

class KavrelError;
class KavrelReport;

namespace kavrun {

// Escapes & < > and the double quote; a control character XML 1.0 cannot
// carry becomes "?".
void writeXmlEscaped(std::string& out, const char* text);
// A text of the text report: every control character becomes "?".
void writeReportText(std::string& out, const char* text);

void writeErrorXml(std::string& out, const KavrelReport& report);
void writeErrorXmlEntry(std::string& out, const KavrelError& error);

// writtenAt is the local time shown in the report's second line.
void writeTextReport(std::string& out, const KavrelReport& report, const std::tm& writtenAt);
void writeTextReportEntry(std::string& out, const KavrelError& error);

// The return-code file's whole content: the number without a line end.
std::string returnCodeText(int returnCode);

} // namespace kavrun
