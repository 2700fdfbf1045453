// Anchors the resource object library, which otherwise holds only generated code.
