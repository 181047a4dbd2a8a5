// SOAP envelopes built and read with pugixml, posted with platform/net.
#include "designer/online/SoapClient.h"

#include "platform/net/Http.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace designer::online {

namespace {

constexpr char EnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";

// "soap:Body" has its colon at 4 and gives "Body"; a name without a prefix comes back whole. The
// view points into the caller's characters and must not outlive them.
std::string_view LocalName(const char* name)
{
    const std::string_view text(name);
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// Accepts any prefix on the attribute and both XML Schema spellings of true. An empty node has no
// attributes and so counts as not nil.
bool IsNil(pugi::xml_node node)
{
    for (const pugi::xml_attribute attribute : node.attributes())
        if (LocalName(attribute.name()) == "nil")
            return std::string_view(attribute.value()) == "true" || std::string_view(attribute.value()) == "1";
    return false;
}

std::string BuildEnvelope(const std::string& nameSpace, const std::string& operation,
                          const std::function<void(pugi::xml_node)>& writeParameters)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("soap:Envelope");
    envelope.append_attribute("xmlns:soap") = EnvelopeNs;
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    pugi::xml_node call = envelope.append_child("soap:Body").append_child(operation.c_str());
    // The parameters are added without a prefix and inherit this default namespace; without it
    // they would belong to none and a document/literal service would not recognise them.
    call.append_attribute("xmlns") = nameSpace.c_str();
    writeParameters(call);
    std::ostringstream out;
    // Raw format adds no indentation or line breaks between the elements.
    document.save(out, "", pugi::format_raw);
    return out.str();
}

std::shared_ptr<pugi::xml_document> ParseAnswer(const std::string& body, const std::string& what)
{
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer parses its own copy of the bytes, so the document stays valid after the HTTP
    // result is gone.
    if (!document->load_buffer(body.data(), body.size()))
        throw SoapError(what + ": the answer is no XML");
    return document;
}

}  // namespace

// Looks at direct children only and takes the first of several matches. An empty node has no
// children, so lookups can be chained without testing each step.
pugi::xml_node FindChild(pugi::xml_node node, std::string_view localName)
{
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && LocalName(child.name()) == localName)
            return child;
    return {};
}

std::string ChildText(pugi::xml_node node, std::string_view localName)
{
    return FindChild(node, localName).text().get();
}

int ChildInt(pugi::xml_node node, std::string_view localName)
{
    // A missing element and a text that is no integer both give 0, which the caller cannot tell
    // from a real 0.
    int value = 0;
    return platform::text::TryParseInt(ChildText(node, localName), value) ? value : 0;
}

float AnswerFloat(std::string_view text)
{
    // Parsed as a double so the range can be tested before narrowing: "1e39" is a valid double but
    // above the float limit of about 3.4e38, and gives 0.
    double value = 0;
    if (!platform::text::TryParseDouble(text, value) || std::abs(value) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(value);
}

float ChildFloat(pugi::xml_node node, std::string_view localName)
{
    return AnswerFloat(ChildText(node, localName));
}

// The conditional picks the member to assign, so just one of the two addresses is set. An endpoint
// left empty is what makes InvokeWith read the WSDL document first.
SoapClient::SoapClient(bool useWSDL, std::string address, std::string service, std::string port, std::string nameSpace)
    : service(std::move(service)), port(std::move(port)), nameSpace(std::move(nameSpace))
{
    (useWSDL ? wsdlLocation : endpoint) = std::move(address);
}

void SoapClient::ReadWsdl()
{
    const platform::net::HttpResult answer = platform::net::Get(wsdlLocation);
    // Without an answer there is no status to report, so the transport's error text is used
    // instead.
    if (!answer.answered || answer.status != 200)
        throw SoapError("WSDL " + wsdlLocation + ": " + (answer.answered ? "HTTP " + std::to_string(answer.status) : answer.error));
    const auto document = ParseAnswer(answer.body, "WSDL " + wsdlLocation);
    const pugi::xml_node definitions = document->document_element();
    for (const pugi::xml_node node : definitions.children()) {
        if (LocalName(node.name()) != "service" || service != node.attribute("name").value())
            continue;
        for (const pugi::xml_node portNode : node.children()) {
            if (LocalName(portNode.name()) != "port" || port != portNode.attribute("name").value())
                continue;
            // A port without an address element or location yields "" here, and the search goes on
            // to the next match.
            const std::string location = FindChild(portNode, "address").attribute("location").value();
            if (!location.empty()) {
                // Kept for later calls. When this method throws, the endpoint stays empty and the
                // next call tries the WSDL document again.
                endpoint = location;
                return;
            }
        }
    }
    throw SoapError("WSDL " + wsdlLocation + ": no address of " + service + "/" + port);
}

SoapAnswer SoapClient::Invoke(const std::string& operation, const Parameters& parameters)
{
    return InvokeWith(operation, [&parameters](pugi::xml_node call) {
        // Values are set as plain text and escaped when the envelope is saved, so "a&b" goes out
        // as "a&amp;b".
        for (const auto& [name, value] : parameters)
            call.append_child(name.c_str()).text().set(value.c_str());
    });
}

SoapAnswer SoapClient::InvokeWith(const std::string& operation, const std::function<void(pugi::xml_node)>& writeParameters)
{
    if (endpoint.empty())
        ReadWsdl();
    platform::net::HttpOptions options;
    options.headers.push_back("SOAPAction: \"" + nameSpace + operation + "\"");
    const platform::net::HttpResult answer =
        platform::net::Post(endpoint, BuildEnvelope(nameSpace, operation, writeParameters), "text/xml; charset=utf-8", options);
    if (!answer.answered)
        throw SoapError(operation + ": " + answer.error);
    // An empty body skips the parser, which would report it as no XML; it ends in the HTTP status
    // error below instead.
    const auto document = answer.body.empty() ? nullptr : ParseAnswer(answer.body, operation);
    const pugi::xml_node body = document ? FindChild(FindChild(*document, "Envelope"), "Body") : pugi::xml_node();
    // Tested before the status because SOAP 1.1 sends faults with HTTP 500; the other order would
    // lose the service's own message.
    if (const pugi::xml_node fault = FindChild(body, "Fault"))
        throw SoapError(ChildText(fault, "faultstring"));
    if (answer.status != 200 || !body)
        throw SoapError(operation + ": HTTP " + std::to_string(answer.status));
    SoapAnswer result;
    // Result is a handle into this document, so the two travel together.
    result.Document = document;
    // For GetFileMD5 this is GetFileMD5Response, then GetFileMD5Result. If either is missing the
    // value is empty, which is no error.
    const pugi::xml_node value = FindChild(FindChild(body, operation + "Response"), operation + "Result");
    if (!IsNil(value))
        result.Result = value;
    return result;
}

}  // namespace designer::online
