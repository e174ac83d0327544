"""vuvo.state: the state and its general record from any two of p, T, Ts, h, s, v, x and dTsh.

One batch operation per pair ("state_hs", "state_TdTsh", ...) serves it, so numbers and arrays of any
shape work as for every other operation.
"""

# The quantities in the order the library names its state operations by.
QUANTITIES = ("p", "x", "T", "Ts", "h", "s", "v", "dTsh")

DOC = """state(**two) -> vuvo.Record with the fields p, x, T, Ts, v, h, s, Cp, mu, lambda, CpCv, n_is, c,
dTglide and status

The state given by any two of its properties, as keywords: vuvo.state(h=260000.0, s=950.0),
vuvo.state(T=300.0, x=0.5), vuvo.state(p=p, dTsh=5.0) with numbers or arrays of any shape (broadcast
together like a numpy ufunc).

Keywords (exactly two, different):
    p : pressure [Pa]
    T : temperature [K]
    Ts : saturation temperature [K]
    h : specific enthalpy [J/kg]
    s : specific entropy [J/(kg K)]
    v : specific volume [m3/kg]
    x : normalised enthalpy quality (h - hl)/(hv - hl) [1]
    dTsh : superheat T - Ts [K]
Fields: p [Pa], x [1], T [K], Ts [K], v [m3/kg], h [J/kg], s [J/(kg K)], Cp [J/(kg K)], mu [Pa s],
lambda [W/(m K)], CpCv [1], n_is [1], c [m/s], dTglide [K], status per state:
    0, 501  the one state of the inputs (501 inside the dome); it gives back both inputs
    401-405 several states apart fit (the one of lowest pressure is returned)
    402     also: T or dTsh at its saturation value inside the dome with p, Ts, T or dTsh (x = 0 is
            returned), or dTsh = 0 with h, s, v or x (nothing returned: NaN)
    302, 304, 303  the given p, the given (or implied) Ts, or the other input at that pressure, outside
            the tables (NaN)
    406     a state that misses an input to the tolerance
    407     no state inside the tables has the inputs (NaN)
The pair (p, Ts) never fixes a state and raises ValueError, as do unknown names.
"""


def operation_name(inputs):
    """The batch operation's name and the values in its input order for a dict of two named inputs."""
    if len(inputs) != 2:
        raise TypeError("state() takes exactly two properties as keywords, got %d" % len(inputs))
    for name in inputs:
        if name not in QUANTITIES:
            raise ValueError("unknown property %r: one of %s" % (name, ", ".join(QUANTITIES)))
    first, second = sorted(inputs, key=QUANTITIES.index)
    if (first, second) == ("p", "Ts"):
        raise ValueError("p and Ts never fix a state (Ts is a function of p)")
    return "state_" + first + second, (inputs[first], inputs[second])


def install(module):
    """Adds state() to the module and to its Refrigerant class."""

    def state(**inputs):
        name, args = operation_name(inputs)
        return module._evaluate(module._BY_NAME[name], module._default["handle"], args)

    def method(self, **inputs):
        name, args = operation_name(inputs)
        return module._evaluate(module._BY_NAME[name], self._handle, args)

    state.__doc__ = DOC
    method.__doc__ = DOC
    method.__name__ = "state"
    method.__qualname__ = "Refrigerant.state"
    module.Refrigerant.state = method
    return state
