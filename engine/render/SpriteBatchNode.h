#pragma once
// The sprite batch node: a plain parent for sprites of one texture. Headless, batching changes nothing.

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

/// A node whose children are meant to share one texture. It draws nothing itself; it never refuses a child.
class SpriteBatchNode : public Node {
public:
    /// A batch node for the picture file; the file need not be readable (the name is kept).
    static SpriteBatchNode* create(const std::string& imageFile, int capacity = kDefaultCapacity);
    /// A batch node for the texture (retained, may be null).
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    /// The texture; made from a file name, the texture cache's, added on first need (nullptr when it cannot be had).
    Texture2D* getTexture() const;
    const std::string& getTextureName() const { return _textureName; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    static constexpr int kDefaultCapacity = 29;

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* _texture = nullptr;
    std::string _textureName;
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
