// The bundled two-door wardrobe against the room's north wall, and what the host's requests on
// cabinets are checked against: its doors, leaves, body parts and node ids.
#pragma once

#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"

#include <QImage>

namespace lib3d::test {

class CabinetHostTest : public CabinetTreeTest {
protected:
    void BuildWardrobe()
    {
        BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0, 1800, 600, 2400));
        ASSERT_EQ(Lists().compositions.size(), 1u);
    }

    CComposeGroup& Wardrobe() { return *Lists().compositions.front(); }

    // The first door of the kind with leaves in the tree, or null.
    static CSlidingDoor* FindDoor(const CGuiGroup& group, std::string_view kind = "移门")
    {
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            if (auto* door = dynamic_cast<CSlidingDoor*>(group.Child(i));
                door && door->GoodsType == kind && !door->PanelParts.empty())
                return door;
            if (const CGuiGroup* nested = AsGroup(group.Child(i)))
                if (CSlidingDoor* door = FindDoor(*nested, kind))
                    return door;
        }
        return nullptr;
    }

    // The realised part of that name in the tree, or null.
    static CCabinetPart* FindPart(const CGuiGroup& group, std::string_view name)
    {
        std::vector<CCabinetPart*> parts;
        group.CollectParts(parts, "");
        for (CCabinetPart* part : parts)
            if (part->placement.ObjectName == name && part->sceneNode)
                return part;
        return nullptr;
    }

    int IdOf(irr::scene::ISceneNode* node)
    {
        return static_cast<int>(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }

    // A 64 x 64 picture of one colour in the temporary folder: its whole path.
    std::string Picture(std::string_view name, QColor colour)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = files.path().toStdString() + "/" + std::string(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
};

}  // namespace lib3d::test
