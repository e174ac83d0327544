! A Fortran host of the flat C interface through the installed module: `use vuvo`, every argument by
! reference as the C functions take it. Prints a few properties of R1233zd(E), evaluates a batch of
! states, and checks them for consistency; exits non-zero on failure.
program fortran_host
    use, intrinsic :: iso_c_binding
    use vuvo
    implicit none
    integer, parameter :: nstates = 100
    real(c_double) :: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide
    real(c_double) :: rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv
    real(c_double) :: Tsat, psat, target_x, blend
    real(c_double) :: pin(nstates), hin(nstates), Tbatch(nstates, 1), record(nstates, 14)
    integer(c_int) :: status, statuses(nstates), op, rc, i
    integer :: failures

    failures = 0
    write (*, '(a, a)') 'library version ', vuvo_string(vuvLibraryVersion())
    call check(len(vuvo_string(vuvLibraryVersion())) > 0, 'a version text')
    call check(.not. c_associated(vuvo_global_instance()), 'no global instance before InitialDll')
    call InitialDll()
    call check(c_associated(vuvo_global_instance()), 'a global instance after InitialDll')
    write (*, '(a, a)') 'data set ', vuvo_string(getDatasetName())

    Tsat = 300.0d0
    x = 0.0d0
    psat = p_Tx(Tsat, x)
    write (*, '(a, f12.2, a)') 'saturation pressure at 300 K: ', psat, ' Pa'
    call check(abs(T_px(psat, x) - Tsat) < 1.0d-3, 'T_px at the saturation pressure')

    call computeSatValues_px(psat, x, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, &
        lambdasl, lambdasv, sigma, csl, csv, status)
    write (*, '(a, f10.3, a, f10.5, a, f12.1, a)') 'liquid ', rhosl, ' kg/m3, vapour ', rhosv, ' kg/m3, latent heat ', &
        hsv - hsl, ' J/kg'
    call check(status == 0 .and. rhosl > rhosv, 'saturated phases')

    ! (p, h) round trip in the superheated vapour
    p = psat
    target_x = 1.3d0
    h = h_px(p, target_x)
    call computeGenValues_ph(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status)
    write (*, '(a, f8.5, a, f9.3, a, i4)') 'state at (p, h): x = ', x, ', T = ', T, ' K, status ', status
    call check(status == 0 .and. abs(x - target_x) < 1.0d-4 .and. T > Tsat, '(p, h) round trip')

    ! a batch along an evaporator: the same bits as one call per state
    do i = 1, nstates
        pin(i) = 300000.0d0 - 200.0d0 * i
        target_x = -0.4d0 + 0.018d0 * i
        hin(i) = h_px(pin(i), target_x)
    end do
    op = vuvBatchFind('T_ph' // c_null_char)
    rc = vuvo_batch(op, pin, hin, Tbatch)
    call check(rc == 0, 'batch T_ph')
    do i = 1, nstates
        call check(Tbatch(i, 1) == T_ph(pin(i), hin(i)), 'batch T_ph equals T_ph')
    end do
    op = vuvBatchFind('computeGenValues_ph' // c_null_char)
    call check(vuvBatchOutputs(op) == 14 .and. vuvo_string(vuvBatchOutputName(op, 2_c_int)) == 'T', &
               'the record outputs and their names')
    rc = vuvo_batch(op, pin, hin, record, statuses)
    call check(rc == 0 .and. all(record(:, 1) == pin), 'batch record')
    do i = 1, nstates
        p = pin(i)
        h = hin(i)
        call computeGenValues_ph(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status)
        call check(record(i, 2) == x .and. record(i, 3) == T .and. record(i, 14) == dTglide .and. &
                   statuses(i) == status, 'batch record equals the record export')
    end do
    write (*, '(a, i4, a, f9.3, a, f9.3, a)') 'batch of ', nstates, ' states: T from ', Tbatch(1, 1), ' to ', &
        Tbatch(nstates, 1), ' K'
    ! errors come back as codes
    call check(vuvo_batch(-1_c_int, pin, hin, Tbatch) == VUV_BATCH_EOP, 'an unknown operation')
    call check(vuvo_batch(op, pin, hin, record) == VUV_BATCH_ENULL, 'a record without its status array')

    ! the state from two properties: (h, s) of the (p, h) state above gives it back
    p = psat
    h = h_px(p, 1.3d0)
    s = s_px(p, 1.3d0)
    call vuvo_state('h', h, 's', s, record(1, :), status)
    write (*, '(a, f12.2, a, f8.5, a, i4)') 'state at (h, s): p = ', record(1, 1), ' Pa, x = ', record(1, 2), &
        ', status ', status
    ! (the record's fields come from the record lookup, a few parts in 1e8 off the scalar h_px that the
    ! search matches to 1e-3 J/kg)
    call check(status == 0 .and. abs(record(1, 1) / psat - 1.0d0) < 1.0d-6 .and. &
               abs(h_px(record(1, 1), record(1, 2)) - h) <= 1.0d-3 .and. abs(record(1, 6) - h) <= 1.0d-7 * h, &
               'vuvo_state (h, s)')
    call vuvo_state('p', psat, 'Ts', Tsat, record(1, :), status)
    call check(status == 407, 'vuvo_state (p, Ts) fixes no state')

    ! the interpolation switch
    call vuvo_set_bilinear(.false.)
    call check(.not. vuvo_bilinear(), 'bicubic selected')
    call check(abs(T_px(psat, 0.0d0) - Tsat) < 1.0d-1, 'bicubic T_px at the saturation pressure')
    call vuvo_set_bilinear(.true.)
    call check(vuvo_bilinear(), 'bilinear selected')
    ! at the table row of 100 kPa, just inside the bubble line: the blend of the stored saturated volumes
    blend = 1.0d0 / rho_px(1.0d5, 0.0d0) + 5.0d-5 * (1.0d0 / rho_px(1.0d5, 1.0d0) - 1.0d0 / rho_px(1.0d5, 0.0d0))
    call vuvo_set_interpolation('accurate')
    call check(vuvo_interpolation() == 'accurate' .and. .not. vuvo_bilinear(), 'accurate selected')
    call check(abs(1.0d0 / (rho_px(1.0d5, 5.0d-5) * blend) - 1.0d0) < 1.0d-12, &
               'accurate v blends the saturated volumes')
    call vuvo_set_interpolation('cubic')
    call check(vuvo_interpolation() == 'accurate', 'an unknown interpolation changes nothing')
    call vuvo_set_interpolation('bilinear')
    call check(vuvo_interpolation() == 'bilinear', 'bilinear selected again')

    call ReleaseDll()
    if (failures > 0) then
        write (*, '(a, i3, a)') 'FAILED: ', failures, ' check(s)'
        stop 1
    end if
    write (*, '(a)') 'all Fortran host checks passed'

contains

    subroutine check(ok, what)
        logical, intent(in) :: ok
        character(len=*), intent(in) :: what
        if (.not. ok) then
            failures = failures + 1
            write (*, '(a, a)') 'check failed: ', what
        end if
    end subroutine

end program
