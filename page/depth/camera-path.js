// Which renderer draws the 3D camera: WebGL where a graphics card runs it, canvas 2D where WebGL
// would run in software (or not at all). `CAMERA_PATH.chosen` may be set to 'webgl' or 'canvas'
// beforehand to take one renderer whatever the machine.
export const CAMERA_PATH = { chosen: null };

const SOFTWARE_RENDERER = /swiftshader|llvmpipe|softpipe|software/i;

function rendererName(gl) {
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  return String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) ?? '');
}

function detect() {
  const probe = document.createElement('canvas');
  // A context that refuses to be slow: none means software or no WebGL at all.
  const gl = probe.getContext('webgl', { failIfMajorPerformanceCaveat: true });
  if (!gl) return 'canvas';
  const software = SOFTWARE_RENDERER.test(rendererName(gl));
  gl.getExtension('WEBGL_lose_context')?.loseContext();
  return software ? 'canvas' : 'webgl';
}

export function cameraPath() {
  if (!CAMERA_PATH.chosen) {
    try {
      CAMERA_PATH.chosen = detect();
    } catch {
      CAMERA_PATH.chosen = 'canvas';
    }
  }
  return CAMERA_PATH.chosen;
}
