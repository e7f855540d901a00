#pragma once
// Shader programs and their per-use uniform values. Headless nothing is compiled: sources and values are recorded.

#include "engine/base/Ref.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace engine {

/// A shader program: its vertex and fragment sources.
class GLProgram : public Ref {
public:
    /// The engine's standard vertex stage for textured, coloured quads, without the model-view-projection matrix.
    static const char* const kPositionTextureColorNoMvpVertex;

    /// A program of the two sources, in the release pool; nullptr when either is empty.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

private:
    GLProgram() = default;

    std::string _vertexSource;
    std::string _fragmentSource;
};

/// A program with uniform values, shared by the sprites that draw with it.
class GLProgramState : public Ref {
public:
    /// A state of the program (retained), in the release pool; nullptr for a null program.
    static GLProgramState* create(GLProgram* program);
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return _program; }
    /// Sets a four-component uniform.
    void setUniformVec4(const std::string& name, const std::array<float, 4>& value) { _vec4[name] = value; }
    /// Sets a one-component uniform.
    void setUniformFloat(const std::string& name, float value) { _float[name] = value; }
    /// The value set for a four-component uniform.
    std::optional<std::array<float, 4>> getUniformVec4(const std::string& name) const;
    /// The value set for a one-component uniform.
    std::optional<float> getUniformFloat(const std::string& name) const;

private:
    GLProgramState() = default;

    GLProgram* _program = nullptr;
    std::map<std::string, std::array<float, 4>> _vec4;
    std::map<std::string, float> _float;
};

} // namespace engine
