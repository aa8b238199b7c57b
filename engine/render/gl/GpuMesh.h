#pragma once
// One MeshGeometry uploaded once: its vertex array object reads positions at
// attribute 0 and normals at attribute 1; the instance attributes (2 and up) are
// pointed at an instance buffer by each draw. Needs a current GL context from
// construction to destruction.
#include "engine/render/frame/MeshGeometry.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class GpuMesh {
  public:
    explicit GpuMesh(const MeshGeometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    GLuint vertexArray() const { return vertexArray_; }
    GLsizei indexCount() const { return indexCount_; }
    int triangleCount() const { return indexCount_ / 3; }

  private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
