// Included ahead of every translation unit that links quvavr (a forced include).
//
// Irrlicht 1.8.5's irrXML.h declares constructors as template-ids (`xmlChar<T>()`), which C++20
// forbids (DR 2237) and GCC 12 rejects, and nearly every Irrlicht header reaches it through
// IAttributes.h. The system reads XML with pugixml, never with Irrlicht's reader, so the headers
// only need that reader's class template to be declared: it is declared here and irrXML.h is
// skipped by its include guard.
#pragma once

#ifdef __cplusplus
#ifndef __IRR_XML_H_INCLUDED__
#define __IRR_XML_H_INCLUDED__

#include <IrrCompileConfig.h>

namespace irr::io {
template <class char_type, class super_class>
class IIrrXMLReader;
}  // namespace irr::io

#endif
#endif
