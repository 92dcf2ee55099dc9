// The gauges in Linkage order. Each gauge joins here, in its place, when it is complete:
//   GAUGE(gauge_ASI)
// names the module-level GaugeHeader of that gauge.
