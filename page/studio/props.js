// The properties panel.
export function edRenderProps() {}
