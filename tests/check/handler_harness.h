// Runs PlausiHandler over an XML text held in memory, with its own record,
// context and report.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "kavcheck/kavcheck.h"
#include "plausihandler.h"
#include "xmlsource.h"

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/logger.h"
#include "pl/value.h"

namespace kavtest {

// The ABRZ structure description as the rule set writes it.
inline const char* abrzDescription()
{
    return "<!DOCTYPE abrz_file ["
           "<!ELEMENT abrz_file (unb, abrz)>"
           "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>"
           "<!ELEMENT abrz (unh, uvt, vin, ufb, dis*, tab?, sri, rel+, kto+, aba, abs, not?, swh, swi*)>"
           "<!ELEMENT unh (unh_2,unh_3)>"
           "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>"
           "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>"
           "<!ELEMENT ufb (ufb_1,ufb_2?,ufb_3?,ufb_4,ufb_5?,ufb_6?,ufb_7?)>"
           "<!ELEMENT sri (sri_1,sri_2,sri_4,sri_5?,sri_6?,sri_7?)>"
           "<!ELEMENT tab (tab_1?)>"
           "<!ELEMENT dis (dis_4?,dis_3?)>"
           "<!ELEMENT rel (rel_1,rel_2,rel_3,rel_4,rel_5?,rel_6?,rel_7?,rel_8?)>"
           "<!ELEMENT kto (kto_1,kto_2?,kto_3)>"
           "<!ELEMENT aba (aba_1,aba_2?,aba_3?,aba_4,aba_5?,aba_6?,aba_7?)>"
           "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>"
           "<!ELEMENT not (not_1?)>"
           "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>"
           "<!ELEMENT swi (swi_1?,swi_2?)>"
           "]>";
}

// Body segments of a minimal well-formed ABRZ file, one entry per segment,
// so that tests can drop, double or reorder them.
inline std::vector<std::string> abrzSegments()
{
    // Only the required segments appear, in the order the abrz model sets: dis, tab, not and swi
    // are optional (*, ?) and left out, and rel and kto appear once each to meet their + counts.
    return {
        "<unh><unh_2>ABRZ:22:2:01</unh_2><unh_3>1</unh_3></unh>",
        "<uvt><uvt_1>1</uvt_1><uvt_2>2</uvt_2><uvt_3>3</uvt_3><uvt_4>01.01.2022</uvt_4></uvt>",
        "<vin><vin_1>a</vin_1><vin_2>b</vin_2><vin_4>d</vin_4><vin_5>e</vin_5><vin_6>f</vin_6>"
        "<vin_7>g</vin_7><vin_12>l</vin_12></vin>",
        "<ufb><ufb_1>1</ufb_1><ufb_4>4</ufb_4></ufb>",
        "<sri><sri_1>1</sri_1><sri_2>2</sri_2><sri_4>4</sri_4></sri>",
        "<rel><rel_1>r1</rel_1><rel_2>2</rel_2><rel_3>3</rel_3><rel_4>4</rel_4></rel>",
        "<kto><kto_1>k1</kto_1><kto_3>k3</kto_3></kto>",
        "<aba><aba_1>1</aba_1><aba_4>4</aba_4></aba>",
        "<abs><abs_1>1</abs_1><abs_4>4</abs_4><abs_7>7</abs_7></abs>",
        "<swh><swh_4>4</swh_4><swh_5>5</swh_5><swh_6>6</swh_6><swh_7>7</swh_7><swh_8>1</swh_8></swh>",
    };
}

// The segments are joined in the given order between a fixed unb header and the abrz element, so
// an empty vector gives an abrz with no children. No DOCTYPE goes into the text, because the
// description reaches the handler separately. The declaration says ISO-8859-1, so any non-ASCII
// byte in a segment is read as Latin-1.
inline std::string abrzFile(const std::vector<std::string>& segments)
{
    std::string body;
    for (const std::string& segment : segments)
        body += segment;
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<abrz_file>"
           "<unb><unb_2>1</unb_2><unb_3>3</unb_3><unb_4>4</unb_4><unb_5>5</unb_5><unb_6>6</unb_6>"
           "<unb_9>9</unb_9></unb><abrz>" +
           body + "</abrz></abrz_file>";
}

// Reads the XML text through PlausiHandler into the record (the context's),
// as a check reads a data file; the handler's faults go into the report.
// Returns the digest of the names and texts.
inline std::string readWithHandler(const char* description, const std::string& xml, KavrelReport& report,
                                   pl::PlausiContext& context, pl::SimpleDataRecord& record)
{
    // The XML platform is set up before the parser is built. The parser and handler live only for
    // this call, while the report, context and record belong to the caller and keep what the
    // handler wrote.
    kavcheck::initialiseXmlPlatform();
    kavcheck::SafeSaxParser parser;
    kavcheck::PlausiHandler handler(description, &report, &context, &record);
    parser.get().setDocumentHandler(&handler);
    parser.get().setErrorHandler(&handler);
    // The last argument false means the source does not adopt the buffer, so xml must stay alive
    // until parse returns, as it does here.
    XERCES_CPP_NAMESPACE::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                                   "memory", false);
    // A non-empty text means the parse stopped early. It is added to the report as an XML error,
    // after any faults the handler already noted.
    std::string cutShort = parser.parse(source);
    if (!cutShort.empty())
        report.noteXmlError(cutShort.c_str());
    // One byte more than the digest length leaves room for a terminator after the text
    // digestToText writes.
    char buffer[kavcheck::kDigestLength + 1];
    handler.digestToText(buffer);
    return buffer;
}

struct HandlerRun {
    KavrelReport report;
    pl::SimpleDataRecord record;
    // The context is built from &record, so record must be declared above it, because member order
    // fixes construction order.
    pl::PlausiContext context{&record};
    std::string digest;

    HandlerRun() { report.setPlausiVersion("22_2_01"); }

    // A logger that is given is attached only for this parse and detached afterwards, so the
    // context keeps no pointer to a logger the caller may destroy.
    void parse(const char* description, const std::string& xml, pl::Logger* logger = nullptr)
    {
        if (logger != nullptr)
            context.setLogger(logger);
        digest = readWithHandler(description, xml, report, context, record);
        context.setLogger(nullptr);
    }

    // Unlike parse, this reads a file through DataFileSource and calls the Xerces parser directly.
    // Digest stays unchanged, and no early stop is noted in the report. A file that cannot be
    // opened throws runtime_error before any parse.
    void parseFile(const char* description, const std::string& path)
    {
        kavcheck::initialiseXmlPlatform();
        kavcheck::SafeSaxParser parser;
        kavcheck::PlausiHandler handler(description, &report, &context, &record);
        parser.get().setDocumentHandler(&handler);
        parser.get().setErrorHandler(&handler);
        kavcheck::DataFile file;
        if (!file.open(path.c_str()))
            throw std::runtime_error("cannot read " + path);
        kavcheck::DataFileSource source(path.c_str(), file);
        parser.get().parse(source);
    }

    // The errors' short texts are returned in the report's order, for whole-vector comparison in
    // tests.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < report.getNumOfErrors(); ++i)
            texts.push_back(report.getError(i)->getTextShort());
        return texts;
    }

    // The stored text, or "<none>".
    std::string value(const char* path)
    {
        // A null from getValue means nothing was stored under path, and the placeholder lets tests
        // compare plain strings.
        pl::Value* stored = record.getValue(path);
        return stored != nullptr ? stored->asString() : "<none>";
    }
};

} // namespace kavtest
