// designer_seeds <folder>: writes the seed inputs of the laying design, service answer and
// downloaded package targets into <folder>/<target>/, made by the editors' and archives' writers.
#include "tests/paving/FakeCanvasHost.h"

#include "paving/model/TCircleRegion.h"
#include "paving/model/TMyCanvas.h"
#include "paving/model/TPlineRegion.h"
#include "paving/model/TRegion.h"
#include "paving/model/TText.h"
#include "paving/tools/ToolSet.h"
#include "platform/archive/Archive.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds one fuzz target's seed folder. Each writer function below takes one, and main gives each
// its own subfolder of the root, so equal file names in two targets can't collide.
struct Seeds {
    fs::path folder;

    // Makes the folder on each call, which does nothing when it exists, so callers need no setup.
    // The length comes from the string, so zero bytes in a seed are written too.
    void Write(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

// A picture file's bytes: a w x h PNG, left half `left`, right half `right`.
paving::PictureBlock HalvesPicture(int w, int h, QColor left, QColor right)
{
    // A new QImage has undefined pixels, so the two fills together must cover it all. The right
    // half takes what the division leaves: a width of 5 gives 2 and 3.
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, w / 2, h, left);
    painter.fillRect(w / 2, 0, w - w / 2, h, right);
    painter.end();
    // QBuffer writes straight into this array and doesn't own it. The shared pointer keeps the
    // array alive after the buffer is gone.
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Ten comma-separated fields, with a Windows path as the sixth. There is no closing separator.
constexpr const char* kMaterialRecord = "1.00,1.00,16777215,0,0,D:\\sender\\wood.jpg,1,0.00,0,0.00";

// Laying designs: an empty scene, and one with a background map, a laid rectangle, polygon
// and circle and a text.
void LayingDesigns(const Seeds& seeds)
{
    tests::paving::FakeCanvasHost host;
    paving::TMyCanvas canvas(host);
    paving::AddEditTools(canvas);
    (void)canvas.InitScene(500, 500, 3000, 2000, 2.0f);
    // Saved before anything is added; the same canvas is then filled and saved again as laid.pa.
    seeds.Write("empty.pa", canvas.DesignFileBytes());
    canvas.BackgroundBytes = HalvesPicture(4, 4, Qt::green, Qt::yellow);
    // The byte count, the decoded picture and the flag are set by hand here, so all of them must
    // agree with BackgroundBytes.
    canvas.BackgroundByteCount = int(canvas.BackgroundBytes->size());
    canvas.BackgroundPicture = QImage::fromData(*canvas.BackgroundBytes);
    canvas.HasBackgroundMap = 1;
    auto rectangle = std::make_shared<paving::TRegion>(canvas);
    rectangle->TopLeft = {10, 10};
    rectangle->BottomRight = {200, 120};
    auto polygon = std::make_shared<paving::TPlineRegion>(canvas);
    polygon->FirstVertex = {5, 6};
    // The first vertex is repeated at the end to close the outline and equals FirstVertex. The x
    // of -50 puts one corner left of the origin.
    polygon->Vertices = {{5, 6}, {-50, 80}, {90, 70}, {5, 6}};
    auto circle = std::make_shared<paving::TCircleRegion>(canvas);
    circle->Centre = {100, 100};
    // The rim point lies 3 across and 4 down from the centre, so the radius is 5.
    circle->RimPoint = {103, 104};
    // Paths are built only once the points above are set, and before UpdateBounds; the text below
    // keeps the same order.
    rectangle->BuildPath();
    polygon->BuildPath();
    circle->BuildPath();
    for (const std::shared_ptr<paving::TObjectWD>& object :
         std::initializer_list<std::shared_ptr<paving::TObjectWD>>{rectangle, polygon, circle}) {
        object->UpdateBounds();
        // Each pass encodes a picture of its own, so the three objects share no picture bytes.
        object->TakeMaterial(HalvesPicture(8, 4, Qt::red, Qt::blue), 600, 300, 45, paving::FillRunningBond);
        canvas.AddObject(object);
    }
    auto text = std::make_shared<paving::TText>(canvas);
    text->Text = "客厅 地面";
    text->Position = {30, 40};
    text->BuildPath();
    text->UpdateBounds();
    canvas.AddObject(text);
    seeds.Write("laid.pa", canvas.DesignFileBytes());
}

// Service answers: the first byte picks the call (its remainder by 5) and, with 0x80, HTTP 500.
void SoapAnswers(const Seeds& seeds)
{
    const auto envelope = [](const std::string& inner) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" + inner + "</soap:Body></soap:Envelope>";
    };
    // Nests the fields as the operation's Response and Result elements: GetFileMD5 gives
    // GetFileMD5Response around GetFileMD5Result. The fields go in unescaped, so they may be child
    // elements or plain text.
    const auto result = [&envelope](const std::string& operation, const std::string& fields) {
        return envelope("<" + operation + "Response xmlns=\"http://tempuri.org/\"><" + operation + "Result>" + fields + "</"
                        + operation + "Result></" + operation + "Response>");
    };
    const std::string product = "<PartsID>7</PartsID><PartsNumber>A1</PartsNumber><PartsName>椅</PartsName>"
                                "<PartsSpecs>800*400</PartsSpecs><PartsPrice>12.5</PartsPrice><SubType>0</SubType>"
                                "<UrlPath>http://files.test/A1.zip</UrlPath><FanSheXiShu>0.3</FanSheXiShu>";
    // Adding a char keeps the zero byte that picks call 0; a "\0" string literal would count as
    // empty and drop it.
    seeds.Write("product.xml", '\0' + result("GetProductById", product));
    seeds.Write("md5.xml", '\1' + result("GetFileMD5", "0123456789abcdef0123456789abcdef"));
    seeds.Write("design.xml", '\2' + result("GetDesignInfo", "<TempleName>样板</TempleName><LoadPath>/d/1.zip</LoadPath>"
                                                              "<Success>1</Success><Message>ok</Message>"));
    // The same product answer as above, read through call 3 instead of call 0.
    seeds.Write("product4design.xml", '\3' + result("GetProductById", product));
    // Found by the target: a price past the float range read as an infinite one.
    seeds.Write("price-past-float.xml", '\3' + result("GetProductById", "<PartsID>7</PartsID><PartsPrice>1e39</PartsPrice>"));
    // The result element is there but marked nil, which relies on the xsi prefix the envelope
    // declares.
    seeds.Write("nil.xml", '\3' + envelope("<GetProductByIdResponse xmlns=\"http://tempuri.org/\">"
                                          "<GetProductByIdResult xsi:nil=\"true\"/></GetProductByIdResponse>"));
    // The first byte has the 0x80 bit set, so this fault arrives with HTTP 500.
    seeds.Write("fault.xml", std::string(1, char(0x84))
                                 + envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>无此记录"
                                            "</faultstring></soap:Fault>"));
    // 0x40 is 64, whose remainder by 5 is 4, and the 0x80 bit is clear. The body is a bare service
    // description without an envelope.
    seeds.Write("wsdl.xml", std::string(1, char(0x40))
                                + "<definitions xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\"><service name=\"WebService\">"
                                  "<port name=\"WebServiceSoap\"><soap:address location=\"http://127.0.0.1:1/x\"/></port>"
                                  "</service></definitions>");
}

// Downloaded product packages and sample rooms, without and with the password.
void DownloadedPackages(const Seeds& seeds)
{
    // A working folder for the archives' contents, removed at the end so that only the zip files
    // stay as seeds.
    const fs::path files = seeds.folder / "files";
    fs::create_directories(files / "maps");
    std::ofstream(files / "chair.c3d", std::ios::binary) << "QUVA.C3D";
    std::ofstream(files / "chair.qvm", std::ios::binary) << "1,0;" << kMaterialRecord;
    std::ofstream(files / "room.cfd", std::ios::binary) << "scene=room.txt\r\n";
    // Only the first six bytes of the PNG signature, so the entry has a picture's name but no
    // picture.
    std::ofstream(files / "maps" / "oak.png", std::ios::binary) << "\x89PNG\r\n";
    // Paths relative to the files folder; they must match the files written above.
    const std::vector<std::string> names{"chair.c3d", "chair.qvm", "room.cfd", "maps/oak.png"};
    // The fuzz target tries these same two passwords on its input, so a change here must be made
    // there too.
    for (const char* password : {"", "pw"}) {
        const fs::path archive = seeds.folder / (std::string("A1") + (*password ? "-pw" : "") + ".zip");
        if (!platform::archive::WriteArchive(archive.string(), files.string(), names, password))
            std::fprintf(stderr, "designer_seeds: cannot write %s\n", archive.c_str());
    }
    fs::remove_all(files);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: designer_seeds <folder>\n");
        return 2;
    }
    // The laying designs' texts need fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform variable while this object is constructed, so it is set before. The
    // object must live until the designs are written.
    QGuiApplication application(argc, argv);
    const fs::path root = argv[1];
    LayingDesigns({root / "laying_design"});
    SoapAnswers({root / "soap_answers"});
    DownloadedPackages({root / "downloaded_package"});
    return 0;
}
