#!/usr/bin/env python3
"""Doxygen input filter for RefrigerantInterface.h.

The interface declares its 240 operations through the X-macro list slots.def, which Doxygen does not
expand. This filter prints the header with that list written out: one documented pure virtual per
slot, in slot order, with its arguments named for the quantities of the operation's suffix. Only the
documentation sees this text; the compiler reads the header as it stands.
"""
import os
import re
import sys

INPUTS = {  # suffix token -> (parameter name, meaning with unit)
    'p': ('p', 'pressure [Pa]'), 'x': ('x', 'quality x [1]'), 'T': ('T', 'temperature [K]'),
    'Ts': ('Ts', 'saturation temperature [K]'), 'h': ('h', 'specific enthalpy [J/kg]'),
    's': ('s', 'specific entropy [J/(kg K)]'), 'v': ('v', 'specific volume [m3/kg]'),
    'dTsh': ('dTsh', 'superheat T - Ts [K]'),
}
TOKENS = sorted(INPUTS, key=len, reverse=True)

STEMS = {
    'T': 'temperature [K]', 'Ts': 'saturation temperature [K]', 'dTsh': 'superheat T - Ts [K]',
    'h': 'specific enthalpy [J/kg]', 'rho': 'density [kg/m3]', 's': 'specific entropy [J/(kg K)]',
    'v': 'specific volume [m3/kg]', 'Cp': 'isobaric heat capacity [J/(kg K)]',
    'lambda': 'thermal conductivity [W/(m K)]', 'mu': 'dynamic viscosity [Pa s]',
    'nu': 'kinematic viscosity [m2/s]', 'Pr': 'Prandtl number [1]', 'CpCv': 'heat capacity ratio Cp/Cv [1]',
    'n_is': 'isentropic exponent [1]', 'c': 'speed of sound [m/s]', 'dTglide': 'temperature glide [K]',
    'sigma': 'surface tension [N/m]', 'x': 'quality x [1]', 'p': 'pressure [Pa]',
    'hsl': 'saturated-liquid enthalpy [J/kg]', 'hsv': 'saturated-vapour enthalpy [J/kg]',
    'rhosl': 'saturated-liquid density [kg/m3]', 'rhosv': 'saturated-vapour density [kg/m3]',
    'ssl': 'saturated-liquid entropy [J/(kg K)]', 'ssv': 'saturated-vapour entropy [J/(kg K)]',
    'Cpsl': 'saturated-liquid heat capacity [J/(kg K)]', 'Cpsv': 'saturated-vapour heat capacity [J/(kg K)]',
    'musl': 'saturated-liquid viscosity [Pa s]', 'musv': 'saturated-vapour viscosity [Pa s]',
    'lambdasl': 'saturated-liquid thermal conductivity [W/(m K)]',
    'lambdasv': 'saturated-vapour thermal conductivity [W/(m K)]',
    'csl': 'saturated-liquid speed of sound [m/s]', 'csv': 'saturated-vapour speed of sound [m/s]',
    'cliq': "liquid-phase concentration of the fluid's main component [1]",
    'hp': 'dh/dp at constant x [(J/kg)/Pa]', 'hx': 'dh/dx at constant p, the latent heat hv - hl [J/kg]',
    'vp': 'dv/dp at constant x [(m3/kg)/Pa]', 'vx': 'dv/dx at constant p [m3/kg]',
    'drhodp': 'density derivative along p at constant h [(kg/m3)/Pa]',
    'drhodh': 'density derivative along h at constant p [(kg/m3)/(J/kg)]',
}

CONSTANTS = {
    'pc': 'critical pressure [Pa]', 'pcPseudo': 'pseudo-critical pressure [Pa]',
    'pchlPseudo': 'saturated-liquid enthalpy at the pseudo-critical pressure [J/kg]',
    'pchvPseudo': 'saturated-vapour enthalpy at the pseudo-critical pressure [J/kg]',
    'Tc': 'critical temperature [K]', 'xilMax': 'largest liquid-phase fraction [1]',
    'MolarMass': 'molar mass [kg/mol]', 'qbegin': 'first x of the general table [1]',
    'qend': 'last x of the general table [1]', 'pbegin': 'first pressure of the tables [Pa]',
    'pend': 'last pressure of the tables [Pa]', 'qinc': 'x step of the general table [1]',
    'deltap': 'pressure step of finite differences [Pa]', 'Tlow': 'lower temperature limit [K]',
    'Thigh': 'upper temperature limit [K]', 'Tbeg': 'stated range, lower temperature [K]',
    'Tend': 'stated range, upper temperature [K]', 'Tinc': 'temperature increment [K]',
    'FPercentPseudo': 'latent heat at the pseudo-critical pressure over that at the lowest table pressure [1]',
}

OTHER = {
    'getRefComposition': 'Fills names[i] with a pointer to the static name of component i, i < getRefComNum().',
    'computeConcentration_px': 'Liquid- and vapour-phase concentrations [1] of each component at (p [Pa], x [1]).',
    'getName': 'Name of the fluid ("R1233zd"), a static text.',
    'getVersion': 'Fills every field of the record but the two reserved ones with the version texts.',
    'getRefComNum': 'Number of components of the fluid.',
    'getVersionInfo': 'Version text of the data set, a static text.',
    'getUnitInfo': 'Unit system of every value ("SI"), a static text.',
    'getFldFileInfo': 'Version text of the fluid file the tables were generated from, a static text.',
}

RECORDS = {
    'GenRefProperties': 'general properties', 'SatRefProperties': 'saturated-phase properties',
    'GenThermalPro': 'thermal subset', 'GenTransportPro': 'transport subset',
    'SatThermalPro': 'saturated-phase thermal subset', 'SatTransportPro': 'saturated-phase transport subset',
    'GenRefPropertiesAll': 'state (p, x) and its general properties',
    'GenRefPropertiesPipeph': 'pipe-flow record', 'GenRefPropertiesPipepx': 'pipe-flow record',
    'GenRefPropertiesPipev2': 'pipe-flow record', 'SatRefPropertiesPipe': 'saturated-phase pipe-flow record',
}


def split_pair(pair):
    """The two input quantities of a suffix such as 'TsdTsh' -> ['Ts', 'dTsh']."""
    found = []

    def walk(rest, acc):
        if not rest:
            if len(acc) == 2:
                found.append(acc)
            return
        for t in TOKENS:
            if rest.startswith(t):
                walk(rest[len(t):], acc + [t])

    walk(pair, [])
    if len(found) != 1:
        raise ValueError('cannot split the input pair ' + pair)
    return found[0]


def at(pair):
    a, b = split_pair(pair)
    return f'({a}, {b})'


def params(pair):
    return [INPUTS[t][0] for t in split_pair(pair)]


def param_docs(pair):
    return [f'@param {INPUTS[t][0]} {INPUTS[t][1]}' for t in split_pair(pair)]


def scalar_brief(name):
    stem, pair = name.rsplit('_', 1)
    m = re.fullmatch(r'd(.+)d([xp])2?', stem)
    if stem in STEMS:
        return f'{STEMS[stem][0].upper()}{STEMS[stem][1:]} at {at(pair)}.'
    if m and m.group(1) in STEMS:
        quantity = STEMS[m.group(1)].split(' [')[0]
        along = 'x at constant p, per unit x' if m.group(2) == 'x' else 'p at constant x, per Pa'
        return f'Derivative of the {quantity} along {along}, at {at(pair)}.'
    raise ValueError('no description for ' + name)


def doc(lines, indent='    '):
    out = [indent + '/**']
    out += [indent + ' * ' + line if line else indent + ' *' for line in lines]
    out.append(indent + ' */')
    return '\n'.join(out)


def declare(shape, args, index):
    name = args[0]
    slot = f'Slot {index}.'
    if shape == 'A':
        stem, pair = name.rsplit('_', 1)
        a, b = params(pair)
        if name in ('x_pT',):
            brief = f'Quality x [1] at {at(pair)}; -10 or 10 when T lies outside the table at p.'
        else:
            brief = scalar_brief(name)
        return doc([brief, slot] + param_docs(pair)) + f'\n    virtual double {name}(double {a}, double {b}) const = 0;'
    if shape == 'B':
        return doc([f'Temperature glide [K] at pressure p [Pa]. {slot}', '@param p pressure [Pa]']) + \
            f'\n    virtual double {name}(double p) const = 0;'
    if shape == 'C':
        what = CONSTANTS[name]
        return doc([f'{what[0].upper()}{what[1:]}. {slot}']) + f'\n    virtual double {name}() const = 0;'
    if shape == 'X':
        stem, pair = name.rsplit('_', 1)
        a, b = params(pair)
        return doc([f'{STEMS[stem][0].upper()}{STEMS[stem][1:]} at {at(pair)}, with the outcome in status. {slot}']
                   + param_docs(pair) + ['@param status set to the status code of the solution']) + \
            f'\n    virtual double {name}(double {a}, double {b}, int& status) const = 0;'
    if shape == 'R':
        record = args[1]
        stem, pair = name.rsplit('_', 1)
        a, b = params(pair)
        kind = 'x-derivatives of the ' if 'Dx' in name else 'p-derivatives of the ' if 'Dp' in name else ''
        what = f'{kind}{RECORDS[record]}'
        return doc([f'Fills a {record} with the {what} at {at(pair)}. {slot}'] + param_docs(pair) +
                   ['@param record filled by the call, owned by the caller',
                    '@param status set to the status code of the state (a solver may keep a code passed in)']) + \
            f'\n    virtual void {name}(double {a}, double {b}, {record}* record, int& status) = 0;'
    if shape in ('PC', 'PN'):
        pair = name.split('_', 1)[1]
        a, b = params(pair)
        const = ' const' if shape == 'PC' else ''
        return doc([f'Finds the state (p, x) from {at(pair)}. {slot}'] + param_docs(pair) +
                   ['@param result receives p [Pa] and x [1], or a marker value when no single state fits',
                    '@param status set to the outcome']) + \
            f'\n    virtual void {name}(double {a}, double {b}, pxProperties* result, int& status){const} = 0;'
    if shape == 'OTHER':
        ret, params_text, qualifier = args[0], args[2], args[3]
        name = args[1]
        if name in CONSTANTS:
            return declare('C', [name], index)
        brief = OTHER[name]
        qualifier = (' ' + qualifier) if qualifier else ''
        return doc([f'{brief} {slot}']) + f'\n    virtual {ret} {name}{params_text}{qualifier} = 0;'
    raise ValueError('unknown slot shape ' + shape)


def parse_slots(path):
    slots = []
    for line in open(path, encoding='utf-8'):
        m = re.match(r'/\*\s*(\d+)\s*\*/\s*VUV_SLOT_([A-Z]+)\((.*)\)\s*$', line)
        if not m:
            continue
        index, shape, body = int(m.group(1)), m.group(2), m.group(3)
        if shape == 'OTHER':
            ret, rest = body.split(',', 1)
            name, rest = rest.strip().split(',', 1)
            params_end = rest.index(')')
            params_text = rest[:params_end + 1].strip()
            qualifier = rest[params_end + 1:].strip().lstrip(',').strip()
            slots.append((index, shape, [ret.strip(), name, params_text, qualifier]))
        else:
            slots.append((index, shape, [a.strip() for a in body.split(',')]))
    if [s[0] for s in slots] != list(range(len(slots))):
        raise ValueError('slot numbers are not 0, 1, 2, ... in ' + path)
    return slots


def main():
    header = sys.argv[1]
    text = open(header, encoding='utf-8').read()
    slots = parse_slots(os.path.join(os.path.dirname(header), 'slots.def'))
    body = '\n'.join(declare(shape, args, index) for index, shape, args in slots)
    # Replace the macro definitions and the include by the written-out list.
    start = text.index('#define VUV_SLOT_A')
    end = text.index('#include "slots.def"') + len('#include "slots.def"')
    sys.stdout.write(text[:start] + body + text[end:])


if __name__ == '__main__':
    main()
