// The material commands on the null driver: the command scene with picture files written into
// the program folder and short reads of a node's material slots.
#pragma once

#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/scene/TextureFiles.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

namespace lib3d::test {

class MaterialScene : public CommandScene {
protected:
    // A width x height picture of one colour at the sub-path of the program folder (JPEG, PNG
    // or BMP by the extension; ".tga" files are written as uncompressed 24-bit Targa).
    std::string WritePicture(const std::string& subPath, int width = 4, int height = 4, QRgb colour = 0xFF804020) const
    {
        const std::filesystem::path path = std::filesystem::path(Folder()) / subPath;
        std::filesystem::create_directories(path.parent_path());
        const std::string extension = path.extension().string();
        if (extension == ".tga" || extension == ".TGA") {
            std::ofstream out(path, std::ios::binary);
            const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              static_cast<unsigned char>(width), 0,
                                              static_cast<unsigned char>(height), 0, 24, 0};
            out.write(reinterpret_cast<const char*>(header), sizeof header);
            for (int i = 0; i < width * height; ++i) {
                const char pixel[3] = {static_cast<char>(qBlue(colour)), static_cast<char>(qGreen(colour)),
                                       static_cast<char>(qRed(colour))};
                out.write(pixel, 3);
            }
        } else {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(colour);
            EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        }
        return path.string();
    }

    // The driver's texture of a picture file, as the commands load it.
    irr::video::ITexture* Texture(const std::string& path) const
    {
        return LoadTextureFile(controller.Engine()->Driver(), path);
    }

    static quvavr::SMaterial& Slot(irr::scene::ISceneNode* node, std::size_t slot = 0)
    {
        return quvavr::NodeMaterials(node)[slot];
    }

    static std::string PictureOf(irr::scene::ISceneNode* node, std::size_t slot = 0)
    {
        const irr::video::ITexture* texture = Slot(node, slot).Texture1;
        return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
    }

    // A listed model of `slotCount` material slots around the origin, under the cursor.
    quvavr::MeshNode* AddNamedModel(const char* name, irr::u32 slotCount = 1)
    {
        quvavr::MeshNode* node = AddBox({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, slotCount);
        node->setName(name);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // The newest event text signalled to the host, without its "event:" mark; "" for none.
    std::string LastEvent() const
    {
        for (auto text = hostTexts.rbegin(); text != hostTexts.rend(); ++text) {
            if (text->starts_with("event:"))
                return text->substr(6);
        }
        return {};
    }
};

}  // namespace lib3d::test
