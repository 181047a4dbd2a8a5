// A SOAP 1.1 document/literal client over HTTP POST (the remote-interface client's stand-in):
// the SOAP action is the namespace followed by the operation's name, the endpoint is given or
// read from a WSDL document's service and port, answers are read by local names, and a fault,
// an HTTP error or an unreachable service raises SoapError.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace designer::online {

class SoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the product services live: the product site's address ("http://host", empty while the
// service is off) and the namespace of their operations and records.
struct SoapSite {
    std::string BaseUrl;
    std::string Namespace = "http://tempuri.org/";
};

// The operation's answer: `Result` is its "<operation>Result" element, empty when the answer
// has none or marks it nil (a null record).
struct SoapAnswer {
    std::shared_ptr<pugi::xml_document> Document;
    pugi::xml_node Result;
};

class SoapClient {
public:
    // useWSDL: `address` is the WSDL document, read on the first call for the endpoint of
    // `service` and `port`; else `address` is the endpoint itself.
    SoapClient(bool useWSDL, std::string address, std::string service, std::string port, std::string nameSpace);

    [[nodiscard]] const std::string& WSDLLocation() const { return wsdlLocation; }
    [[nodiscard]] const std::string& Service() const { return service; }
    [[nodiscard]] const std::string& Port() const { return port; }
    // The endpoint: given, or empty until the WSDL document has been read.
    [[nodiscard]] const std::string& URL() const { return endpoint; }
    [[nodiscard]] const std::string& Namespace() const { return nameSpace; }

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // Posts the operation with its parameters (name, text, in order). Throws SoapError.
    [[nodiscard]] SoapAnswer Invoke(const std::string& operation, const Parameters& parameters);
    // As Invoke, the parameters written by `writeParameters` into the operation's element (for
    // parameters that are lists). Throws SoapError.
    [[nodiscard]] SoapAnswer InvokeWith(const std::string& operation,
                                        const std::function<void(pugi::xml_node call)>& writeParameters);

private:
    void ReadWsdl();

    std::string wsdlLocation;
    std::string endpoint;
    std::string service;
    std::string port;
    std::string nameSpace;
};

// The first child element of `node` with that local name (any prefix), or an empty node.
[[nodiscard]] pugi::xml_node FindChild(pugi::xml_node node, std::string_view localName);
// The text of that child; "" when missing.
[[nodiscard]] std::string ChildText(pugi::xml_node node, std::string_view localName);
[[nodiscard]] int ChildInt(pugi::xml_node node, std::string_view localName);
// An answer's number as a float; 0 for a text that is no number or one outside the float range
// (it would be an infinite price).
[[nodiscard]] float AnswerFloat(std::string_view text);
[[nodiscard]] float ChildFloat(pugi::xml_node node, std::string_view localName);

}  // namespace designer::online
