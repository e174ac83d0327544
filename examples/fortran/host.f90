! A Fortran host of the flat C interface: bind(C) interfaces, every argument by reference.
! Prints a few properties of R1233zd(E) and checks them for consistency; exits non-zero on failure.
module vuvo_c
    use, intrinsic :: iso_c_binding, only: c_double, c_int
    implicit none
    interface
        subroutine InitialDll() bind(C, name="InitialDll")
        end subroutine
        subroutine ReleaseDll() bind(C, name="ReleaseDll")
        end subroutine
        real(c_double) function T_px(p, x) bind(C, name="T_px")
            import :: c_double
            real(c_double), intent(in) :: p, x
        end function
        real(c_double) function h_px(p, x) bind(C, name="h_px")
            import :: c_double
            real(c_double), intent(in) :: p, x
        end function
        real(c_double) function p_Tx(T, x) bind(C, name="p_Tx")
            import :: c_double
            real(c_double), intent(in) :: T, x
        end function
        subroutine computeGenValues_ph(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status) &
                bind(C, name="computeGenValues_ph")
            import :: c_double, c_int
            real(c_double), intent(inout) :: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide
            integer(c_int), intent(inout) :: status
        end subroutine
        subroutine computeSatValues_px(p, x, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, &
                lambdasl, lambdasv, sigma, csl, csv, status) bind(C, name="computeSatValues_px")
            import :: c_double, c_int
            real(c_double), intent(in) :: p, x
            real(c_double), intent(inout) :: rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv
            real(c_double), intent(inout) :: lambdasl, lambdasv, sigma, csl, csv
            integer(c_int), intent(inout) :: status
        end subroutine
    end interface
end module

program fortran_host
    use, intrinsic :: iso_c_binding, only: c_double, c_int
    use vuvo_c
    implicit none
    real(c_double) :: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide
    real(c_double) :: rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, lambdasl, lambdasv, sigma, csl, csv
    real(c_double) :: Tsat, psat, target_x
    integer(c_int) :: status
    integer :: failures

    failures = 0
    call InitialDll()

    Tsat = 300.0d0
    x = 0.0d0
    psat = p_Tx(Tsat, x)
    write (*, '(a, f12.2, a)') 'saturation pressure at 300 K: ', psat, ' Pa'
    if (abs(T_px(psat, x) - Tsat) > 1.0d-3) failures = failures + 1

    call computeSatValues_px(psat, x, rhosl, rhosv, hsl, hsv, ssl, ssv, Cpsl, Cpsv, musl, musv, &
        lambdasl, lambdasv, sigma, csl, csv, status)
    write (*, '(a, f10.3, a, f10.5, a, f12.1, a)') 'liquid ', rhosl, ' kg/m3, vapour ', rhosv, ' kg/m3, latent heat ', &
        hsv - hsl, ' J/kg'
    if (status /= 0 .or. .not. (rhosl > rhosv)) failures = failures + 1

    ! (p, h) round trip in the superheated vapour
    p = psat
    target_x = 1.3d0
    h = h_px(p, target_x)
    call computeGenValues_ph(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status)
    write (*, '(a, f8.5, a, f9.3, a, i4)') 'state at (p, h): x = ', x, ', T = ', T, ' K, status ', status
    if (status /= 0 .or. abs(x - target_x) > 1.0d-4 .or. .not. (T > Tsat)) failures = failures + 1

    call ReleaseDll()
    if (failures > 0) then
        write (*, '(a, i2, a)') 'FAILED: ', failures, ' check(s)'
        stop 1
    end if
    write (*, '(a)') 'all Fortran host checks passed'
end program
