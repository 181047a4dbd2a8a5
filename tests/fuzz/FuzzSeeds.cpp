// fuzz_seeds <folder>: writes the seed inputs of every fuzz target but the mesh file's into
// <folder>/<target>/, made by the test fixtures and the library's own writers.
#include "PlanVariables.h"

#include "lib3d/formats/ModelPackage.h"
#include "lib3d/scene/models/GroupXml.h"
#include "tests/lib3d/formats/house/HouseFixture.h"
#include "tests/lib3d/scenetext/scenefilereader/CvrFileFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/support/MaterialRecordFixtures.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds one fuzz target's seed folder. The writer functions below each fill the one they are given
// and share no state, so main may call them in any order; CabinetFiles alone takes two.
struct Seeds {
    fs::path folder;

    // Makes the folder when needed and replaces a file of the same name. Binary mode keeps line
    // ends and zero bytes as given.
    void Write(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

// Copies the values as they lie in memory, in the machine's byte order, with no count or header
// before them. An initializer list is contiguous, so one memcpy is enough.
std::string Floats(std::initializer_list<float> values)
{
    std::string bytes(values.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// Four corners in the plane y=0, each with a normal and a texture coordinate. The faces 0,1,2 and
// 0,2,3 are two triangles sharing the diagonal from 0 to 2. Sections are parted by $.
constexpr const char* kSquare = "vertex=0,0,0;10,0,0;10,0,10;0,0,10$normal=0,1,0;0,1,0;0,1,0;0,1,0"
                                "$uv=0,0;1,0;1,1;0,1$face=0,1,2,0,2,3";
// Carries no closing semicolon, so callers that join several records add it themselves.
constexpr const char* kMaterialRecord = "1.00,1.00,16777215,0,0,D:\\sender\\wood.jpg,1,0.00,0,0.00";
// One polygon of three corners: the indices 0 to 2, then nine position numbers, six texture
// numbers and nine normal numbers. The counts must stay in step when a corner is added.
constexpr const char* kPolygon = "PointsPolygons [ 3 ] [ 0 1 2 ] \"P\" [ 0 0 0  1 0 0  0 1 0 ] \"st\" [ 0 0 1 0 0 1 ]"
                                 " \"N\" [ 0 0 1  0 0 1  0 0 1 ]";

void SceneTexts(const Seeds& seeds)
{
    // Records are parted by ! and fields by &. The light's color is the largest unsigned 32-bit
    // number, which a signed 32-bit integer can't hold.
    seeds.Write("lights.txt", "name=light&type=0&xpos=10&ypos=20&zpos=2400&Radius=300.00&color=4294967295&Phi=1.0"
                              "&Theta=0.5&xd=0&yd=-1&zd=0!name=camera&type=0&active=1&fov=1.00&zpos=1600.00"
                              "!name=backimage&bitmap=sky.jpg");
    // Covers fields nested in fields: meshdata carries the square with its own = and $ signs, and
    // holestr a comma-separated list of pairs. The light repeats the NodeID 21 of the meshobj
    // record before it.
    seeds.Write("nodes.txt", std::string("GroupArray=甲,乙!name=qv3dmesh&meshdata=") + kSquare
                                 + "&file=地面1&width=50.00&length=50.00&zheight=0.00&typeid=3&nodetype=1"
                                   "&bounder=0,0;5,0;5,5&rname=卧室&groupid=1"
                                   "!name=meshobj&file=missing.3ds&width=5.00&length=5.00&zheight=500.00&NodeID=21"
                                   "!name=light&parent=0&NodeID=21&type=2&Radius=2.00"
                                   "!name=墙面2&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00"
                                   "&holestr=height=2100,width=900,outx=500,zpos=0,qv2dname=门1");
    // Records without a name field: each is a single key and value, and ReportData splits its
    // value further by $.
    seeds.Write("header.txt", "RoomWidth=4050&RoomLength=3999&RoomHeight=2800!ReportData=1$2$3!Camera=1!ViewScale=2");
}

void Descriptions(const Seeds& seeds)
{
    seeds.Write("flat.txt", lib3d::test::FlatDescription("C:\\flat"));
    // Well-formed records with extreme numbers. The floor is plain, its area of 30000 being 200 by
    // 150. The wall's opening has sizes of 5e10, past 32-bit integers, and a nan position; the
    // ceiling has a nan radius and an xpos of 1e300, which fits a double but not a float.
    seeds.Write("hostile.txt",
                "name=地面#1&array=0,0;200,0;200,150;0,150&area=30000&zpos=0&topzpos=2800!"
                "name=自由墙#1&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0&length=10"
                "&zheight=2800&holedata=height=5e10,width=5e10,xpos=nan!"
                "name=圆形吊顶#1&type=1&xpos=1e300&ypos=75&radius=nan&width=80&length=80&zheight=100&zpos=2700");
}

void CvrFiles(const Seeds& seeds)
{
    // The same full scene once per file version. to_string promotes the byte to int, so the names
    // read v2.cvr to v11.cvr rather than holding a raw character.
    for (const std::uint8_t version : {2, 3, 10, 11})
        seeds.Write("v" + std::to_string(version) + ".cvr", lib3d::test::CvrFileBytes(lib3d::test::FullScene(version)));
}

void WirFiles(const Seeds& seeds)
{
    // Eighteen floats make six points, read here as three pairs. Each pair starts where the one
    // before ended, and the last returns to the origin.
    seeds.Write("square.wir", Floats({0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0}));
    // Five floats are 20 bytes: one whole point of 12 bytes and 8 bytes left over, for a length
    // that doesn't divide.
    seeds.Write("odd.wir", Floats({0, 0, 0, 1, 2}));
}

void Materials(const Seeds& seeds)
{
    using tests::support::MaterialRecordFixtureLayout;
    tests::support::MaterialRecordFixture record;
    record.texture1 = "wood.jpg";
    // Four different bytes, so a layout that orders them differently gives a different file.
    record.diffuseColor = 0xFF336699;
    const std::pair<const char*, MaterialRecordFixtureLayout> layouts[] = {
        {"a", MaterialRecordFixtureLayout::A}, {"b", MaterialRecordFixtureLayout::B},
        {"c", MaterialRecordFixtureLayout::C}, {"d", MaterialRecordFixtureLayout::D},
        {"e", MaterialRecordFixtureLayout::E}};
    // One record is written in five layouts, record-a.bin to record-e.bin, so the seeds differ by
    // layout alone.
    for (const auto& [name, layout] : layouts)
        seeds.Write(std::string("record-") + name + ".bin", tests::support::MaterialRecordBytes(record, layout));
    // The leading 2 goes with the two records that follow; chair.qvm in Packages has a 1 and one
    // record.
    seeds.Write("text.qvm", std::string("2,0;") + kMaterialRecord + ";" + kMaterialRecord);
}

void XmlFiles(const Seeds& seeds)
{
    seeds.Write("section.xml", lib3d::test::CasingSectionXml());
    seeds.Write("lights.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><Light>\n"
                              "  <LightData name=\"吊灯\" R=\"255\" G=\"128\" B=\"0\" radius=\"500.5\"/>\n"
                              "</Light></Root>\n");
    lib3d::GroupFileRecord group;
    group.groupname = "沙发组";
    group.info = "PartsName=沙发";
    group.objects.push_back({"7", "沙发", "P1", "sofa.c3d", 2000, 900, 800, {0, 0, 0}, {0, 90, 0}});
    const fs::path file = seeds.folder / "group.xml";
    // WriteGroupXml takes a path and so bypasses Seeds::Write, which otherwise makes the folder.
    fs::create_directories(seeds.folder);
    // A failure is only reported, and the seeds after it are still written.
    if (!lib3d::WriteGroupXml(group, file.string()))
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", file.c_str());
    seeds.Write("house.xml", lib3d::test::HouseFixtureText());
    seeds.Write("room.xml", lib3d::test::RoomHouseText());
    // The object gives a matcount of 2 but carries one material element, with index 1.
    seeds.Write("cvrscene.xml", "<cvrscene objcount=\"1\">\r\n\t<object name=\"沙发\" id=\"3\" matcount=\"2\">\r\n"
                                "\t\t<matdata>MywwO2E=</matdata>\r\n\t\t<material index=\"1\" mapfile=\"wood.jpg\" "
                                "PartsID=\"P7\" MD5=\"\"/></object>\r\n</cvrscene>\r\n");
}

void MeshTexts(const Seeds& seeds)
{
    // A material line followed by a polygon, each ended by CR LF.
    seeds.Write("polygon.c3d", std::string("#smaterial 1.00,1.00,16777215,0,0,wood.jpg,1,0.00,0,0.00\r\n") + kPolygon
                                   + "\r\n");
    // The bare square, the same text that nodes.txt carries inside its meshdata field.
    seeds.Write("record.txt", kSquare);
}

void RecordTexts(const Seeds& seeds)
{
    // Coordinate pairs mixed with single-letter items, all parted by semicolons.
    seeds.Write("plan.txt", "0,0;200,0;200,150;L;0,150;A");
    // Two openings parted by a semicolon. The second leaves out xpos, outx and qv2dname, so absent
    // fields are covered as well.
    seeds.Write("holes.txt", "height=2100,width=900,xpos=0,inx=0,outx=0,zpos=0,qv2dname=门洞;"
                             "height=1500,width=1200,inx=1000,zpos=900");
    // Holds keys that contain one another, name in qv2dname and width in width1, so a lookup must
    // match whole keys. The second record has a name only.
    seeds.Write("record.txt", "name=地面#1&qv2dname=客厅&array=0,0;200,0&width=45&width1=3!name=b");
    // Eight numbers make two whole triples with two numbers left over.
    seeds.Write("triples.txt", "1 2 3 4 5 6 7 8");
}

void Formulas(const Seeds& seeds)
{
    // W, H and D are the names the formula target's scope knows. It sets W to 600, so W>600 is
    // just false and the last argument is the one chosen.
    seeds.Write("sizes.txt", "if(W>600, (W-2*18)/2, max(H, D)^2 % 7)");
    // Calls with arguments that aren't decimal numbers, ff, 101 and NaN, beside ordinary ones.
    seeds.Write("functions.txt", "sin(1)+sqrt(abs(-4))+fact(5)+hex(ff)+bin(101)+avg(1,2,3)+isNaN(NaN)");
}

void Packages(const Seeds& seeds)
{
    // Holds the package contents only while the archives are made; it is removed below so that it
    // isn't left among the seeds.
    const fs::path files = seeds.folder / "files";
    fs::create_directories(files);
    std::ofstream(files / "chair.c3d", std::ios::binary) << "QUVA.C3D";
    std::ofstream(files / "chair.qvm", std::ios::binary) << "1,0;" << kMaterialRecord;
    // Names relative to the files folder, which must match the two files written above.
    const std::vector<std::string> names{"chair.c3d", "chair.qvm"};
    // Gives package.qvp and package-pw.qvp with the same contents, so the two seeds differ only in
    // the password.
    for (const char* password : {"", "pw"}) {
        const fs::path archive = seeds.folder / (std::string("package") + (*password ? "-pw" : "") + ".qvp");
        if (!lib3d::WritePackageArchive(archive.string(), files.string(), names, password))
            std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", archive.c_str());
    }
    fs::remove_all(files);
}

// Host sessions with the plan editor: a flat read, answers to the host's requests, drawing,
// rooms by the wizard, edits of the selected objects, pictures and printing.
void PlanTexts(const Seeds& seeds)
{
    using fuzz::PlanRecord;
    const std::string flat = lib3d::test::FlatDescription("C:\\程序");
    // The common start of three sessions: the program folder is set first, then a flat is read in,
    // so the records after it have objects to work on. The drawing and rooms sessions go without
    // it.
    const std::string opened = PlanRecord(protocol::movie::CurrentDir, "/opt/prog") + PlanRecord(protocol::movie::ImportQvd, flat);
    seeds.Write("requests.bin", opened + PlanRecord(protocol::movie::SaveData, "1") + PlanRecord(protocol::movie::All3d, "1")
                                    + PlanRecord(protocol::movie::SaleStat, "*") + PlanRecord(protocol::movie::Saved, "0")
                                    + PlanRecord(protocol::movie::GetObjPos, "1") + PlanRecord(protocol::movie::ZoomAll, "1"));
    seeds.Write("drawing.bin", PlanRecord(protocol::movie::ThickValue, "120") + PlanRecord(protocol::movie::FreeWall, "2800")
                                   + PlanRecord(protocol::movie::LineSet, "Length=2000&Thickness=240&Rotation=90")
                                   + PlanRecord(protocol::movie::OptionNow, "墙体") + PlanRecord(protocol::movie::GridSize, "12")
                                   + PlanRecord(protocol::movie::SetSnap, "0") + PlanRecord(protocol::movie::Cancel1, "1")
                                   + PlanRecord(protocol::movie::WallSizeAnswer, "length=4400&thick=120&side=0"));
    // Makes two rooms before asking for floors and dimensions, and puts Undo last so that there is
    // something to take back.
    seeds.Write("rooms.bin", PlanRecord(protocol::movie::WizardRoom, "height=2800&length=5000&width=4000")
                                 + PlanRecord(protocol::movie::WizardLRoom,
                                              "height=2800&sidea=5000&sideb=4000&sidec=5000&sided=2000&rot=90")
                                 + PlanRecord(protocol::movie::AutoFloor, "1") + PlanRecord(protocol::movie::RoomDimensions, "1")
                                 + PlanRecord(protocol::movie::AutoWallBzAnswer, "4&2") + PlanRecord(protocol::movie::Undo, "1"));
    // ObjectChange comes first to name the object the next records edit, and MergeQvd later names
    // the same one. Delete stays last, since edits after it would lose their object.
    seeds.Write("edits.bin", opened + PlanRecord(protocol::movie::ObjectChange, "方柱_1#1")
                                 + PlanRecord(protocol::movie::ArrayObject, "CountX=3&CountY=1&DisX=400&DisY=0")
                                 + PlanRecord(protocol::movie::SetObjPos, "type=1&dis=1000") + PlanRecord(protocol::movie::Mirror, "1")
                                 + PlanRecord(protocol::movie::Font, "黑体&24&0000FF&1")
                                 + PlanRecord(protocol::movie::PropertyAnswer, "name=自由墙#1&wbitmap=&tjxian=0&wallthick=12")
                                 + PlanRecord(protocol::movie::MergeQvd, "name=方柱_1#1&qv2dname=柱1&xpos=40")
                                 + PlanRecord(protocol::movie::Delete, "1"));
    // The picture's path, width, height and time are separate records, kept together in this
    // order.
    seeds.Write("pictures.bin", opened + PlanRecord(protocol::movie::BmpFileNow, "C:\\prog\\maps\\oak.jpg")
                                    + PlanRecord(protocol::movie::BmpFileWidth, "400") + PlanRecord(protocol::movie::BmpFileHeight, "200")
                                    + PlanRecord(protocol::movie::BmpFileTime, "10:20:30") + PlanRecord(protocol::movie::HxScale, "0.5")
                                    + PlanRecord(protocol::movie::CreateParts, "name1=床&width1=90&length1=100")
                                    + PlanRecord(protocol::movie::FilePrint, "1"));
}

}  // namespace

// The first element's name of an XML text, past its declaration and comments.
std::string RootElement(const std::string& text)
{
    // Steps over each tag that starts with ? or !. For <?xml version="1.0"?><BomSet id="1"> the
    // first match is skipped, the second is taken, and the name ends at the space: BomSet.
    std::size_t at = text.find('<');
    while (at != std::string::npos && at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!'))
        at = text.find('<', at + 1);
    // Text without an element gives an empty name, which matches none of the roots CabinetFiles
    // looks for.
    if (at == std::string::npos)
        return {};
    // The slash and bracket end the name too, so <BomSet/> also gives BomSet. If the text stops
    // inside the name, the rest of it is taken.
    const std::size_t end = text.find_first_of(" \t\r\n/>", at + 1);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// A file that can't be opened gives an empty string, not an error.
std::string FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The templates, compositions, production settings and line rules the program folder ships.
void CabinetFiles(const Seeds& templates, const Seeds& production)
{
    // BUNDLE_FOLDER is set by the build. This folder must exist in it, as the iterator below
    // throws otherwise.
    const fs::path library = fs::path(BUNDLE_FOLDER) / "定制产品";
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(library)) {
        if (!entry.is_regular_file())
            continue;
        const std::string bytes = FileBytes(entry.path());
        // Numbered so that files of the same name from different subfolders don't overwrite each
        // other. The count also rises for files that are then passed over, so numbers can have
        // gaps, and they follow the directory order, which isn't fixed.
        const std::string name = std::to_string(++count) + entry.path().extension().string();
        if (entry.path().extension() == ".txt") {
            production.Write(name, bytes);
        } else if (entry.path().extension() == ".xml") {
            // XML files are sorted by root element, not by name or folder; one with another root
            // is left out.
            const std::string root = RootElement(bytes);
            if (root == "SingleGroup" || root == "ComposeGroup" || root == "ManyGroup")
                templates.Write(name, bytes);
            else if (root == "BomSet")
                production.Write(name, bytes);
        }
    }
}

int main(int argc, char** argv)
{
    // A wrong argument count ends the run with status 2 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    SceneTexts({root / "scene_text"});
    Descriptions({root / "scene_description"});
    CvrFiles({root / "cvr_file"});
    WirFiles({root / "wir_file"});
    Materials({root / "material"});
    XmlFiles({root / "xml_files"});
    MeshTexts({root / "mesh_text"});
    RecordTexts({root / "record_text"});
    Formulas({root / "formula"});
    Packages({root / "package"});
    // One walk through the shipped library feeds two targets, so both folders are passed together.
    CabinetFiles({root / "cabinet_template"}, {root / "production_files"});
    PlanTexts({root / "plan_texts"});
    return 0;
}
