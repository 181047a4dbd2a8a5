// The outline file of one face for the material-laying editor ("outerboundary.xml"): the face's
// outer boundary and openings in mm in the face's own plane, its size and the texture on it.
// The editor is the only reader and hands `nodeid` and `matindex` back unchanged.
#pragma once

#include "lib3d/scene/ShapeXml.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lib3d {

struct SurfaceOutlineRecord {
    OutlineShape outer;
    std::vector<OutlineShape> holes;  // cut out of the outer boundary, in order
    double width = 0.0;               // face size, mm
    double height = 0.0;
    std::string mapfile;              // the texture's loaded name; empty without one
    double mapwidth = 600.0;          // one texture repeat on the face, mm
    double mapheight = 600.0;
    double mapangle = 0.0;            // degrees
    std::int32_t maptype = 1;
    std::string binfile;              // the editor's earlier design file for the face
    std::int32_t nodeid = 0;          // the node's handle value
    std::int32_t matindex = 0;        // material slot of the face
    std::string path;                 // the file to write (a system path text)
};

// `WriteSurfaceOutlineXml`: the record as the editor's file at `record.path`, replacing any
// file there; UTF-8 without a declaration, "\r\n" line ends. False when the path cannot be
// written.
[[nodiscard]] bool WriteSurfaceOutlineXml(const SurfaceOutlineRecord& record);

}  // namespace lib3d
