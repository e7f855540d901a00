/*
 * Builds a batch node from a file name, kept as text, or from a texture, kept retained along with
 * its key.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, int capacity)
{
    auto* batch = new SpriteBatchNode();
    batch->_textureName = imageFile;
    return autoreleaseIfInitialized(batch, batch->init());
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity)
{
    auto* batch = new SpriteBatchNode();
    if (texture) {
        texture->retain();
        batch->_texture = texture;
        batch->_textureName = texture->getKey();
    }
    return autoreleaseIfInitialized(batch, batch->init());
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(_texture); }

Texture2D* SpriteBatchNode::getTexture() const
{
    // A node created with a null texture has no name either, so it answers nullptr without asking
    // the cache.
    if (_texture || _textureName.empty())
        return _texture;
    // The result is not stored, so each call asks the cache again.
    return TextureCache::instance().addImage(_textureName);
}

} // namespace engine
