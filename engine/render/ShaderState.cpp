/*
 * Holds shader sources and uniform values as plain data that can be read back; a state keeps its
 * program alive for as long as it lives itself.
 */
#include "engine/render/ShaderState.h"

namespace engine {

// The position is passed on unchanged, so vertices must already be in clip coordinates.
const char* const GLProgram::kPositionTextureColorNoMvpVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_Position = a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource)
{
    // Only emptiness is checked; the text of the sources is not examined.
    if (vertexSource.empty() || fragmentSource.empty())
        return nullptr;
    auto* program = new GLProgram();
    program->_vertexSource = vertexSource;
    program->_fragmentSource = fragmentSource;
    program->autorelease();
    return program;
}

GLProgramState* GLProgramState::create(GLProgram* program)
{
    if (!program)
        return nullptr;
    auto* state = new GLProgramState();
    program->retain();
    state->_program = program;
    state->autorelease();
    return state;
}

GLProgramState::~GLProgramState() { safeRelease(_program); }

// Gives nullopt for a name not set as a vec4. Floats live in a separate map, so one name can hold
// a value of each kind.
std::optional<std::array<float, 4>> GLProgramState::getUniformVec4(const std::string& name) const
{
    const auto found = _vec4.find(name);
    return found == _vec4.end() ? std::nullopt : std::optional(found->second);
}

std::optional<float> GLProgramState::getUniformFloat(const std::string& name) const
{
    const auto found = _float.find(name);
    return found == _float.end() ? std::nullopt : std::optional(found->second);
}

} // namespace engine
